// Text over a picture from a pane's own selection: the page's selected text reaches the
// editor without reference or link, its direction follows the collection and its letters, and
// nothing happens for an error, a value that is not text or a pane without its collection.
#include "../support/ChapterPageFixture.h"

#include "imprint/config/IMRConfig.h"

#include <algorithm>

namespace {

using common::String;

class WebPaneTextOnImageTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        showChapter(2);
        page = makePage(2);
        pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
        ASSERT_TRUE(pane);
        view = fakeOf(pane);
        editor.text = u"before";
        editor.reference = u"";
    }
    void TearDown() override {
        editor.clearHosts();
        ChapterPageFixture::TearDown();
    }
    bool opened() const {
        return std::count(reader->calls.begin(), reader->calls.end(), std::string("createTextOnImage")) > 0;
    }

    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    std::shared_ptr<testsupport::TestPage> page;
    std::shared_ptr<app::WebPaneViewController> pane;
    platform::FakeWebView* view = nullptr;
};

TEST_F(WebPaneTextOnImageTest, ThePagesSelectionOpensTheEditorEvenBeforeThePageHasLoaded) {
    pane->shareTextOnImage();
    ASSERT_EQ(view->scripts().back(), u"window.getSelection().toString()");
    ASSERT_TRUE(view->answerNextScript({String(u"\"God said, \\u201cLet there be light,\\u201d,\""), std::nullopt}));
    EXPECT_EQ(editor.text, u"God said, \u201cLet there be light,\u201d") << "a trailing comma goes";
    EXPECT_TRUE(editor.reference.isEmpty());
    EXPECT_TRUE(editor.link.isEmpty());
    EXPECT_FALSE(editor.rtl) << "a left-to-right collection";
    EXPECT_EQ(editor.textViewDelegate, pane);
    EXPECT_TRUE(opened());

    editor.clearHosts();
    reader->calls.clear();
    pane->shareTextOnImage();
    ASSERT_TRUE(view->answerNextScript({String(u"\"\""), std::nullopt}));
    EXPECT_TRUE(editor.text.isEmpty()) << "nothing selected: the editor opens with no text";
    EXPECT_TRUE(opened());
}

TEST_F(WebPaneTextOnImageTest, ErrorsOtherValuesAndAGonePaneOpenNothing) {
    const platform::ScriptResult answers[] = {{String(u"\"text\""), String(u"TypeError")},
                                              {String(u"42"), std::nullopt},
                                              {std::nullopt, std::nullopt}};
    for (const auto& answer : answers) {
        pane->shareTextOnImage();
        ASSERT_TRUE(view->answerNextScript(answer));
    }
    EXPECT_EQ(editor.text, u"before");
    EXPECT_FALSE(opened());

    // A pane that lost its collection while the page answered opens nothing either.
    pane->shareTextOnImage();
    auto kept = pane->bookCollection;
    pane->bookCollection.reset();
    ASSERT_TRUE(view->answerNextScript({String(u"\"late\""), std::nullopt}));
    pane->bookCollection = kept;
    EXPECT_EQ(editor.text, u"before");
    EXPECT_FALSE(editor.textViewDelegate);
    EXPECT_FALSE(opened());
}

}  // namespace
