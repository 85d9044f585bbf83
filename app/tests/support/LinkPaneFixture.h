#pragma once
// A web pane of the sample's chapter 2 over a fake web view, its page loaded from a running page
// server, and a chapter page that records what the pane's tapped links ask of it.

#include "ChapterPageFixture.h"

#include "books/AudioInfo.h"
#include "Downloads/VideoDownloadItem.h"
#include "common/media/AudioFileInfo.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

#include <string>
#include <vector>

namespace testsupport {

/// A chapter page that records, in order, what a pane asks of it for a tapped link.
class LinkRecordingPage : public TestPage {
public:
    void setAnnotationInfo(const common::String& html, const std::shared_ptr<rizezivor::Links>&,
                           const common::String& type, const std::shared_ptr<rizezivor::Reference>& reference,
                           const std::shared_ptr<app::BookCollection>& collection) override {
        calls.push_back("info " + type.toUtf8() + (html.isEmpty() ? " empty" : "") + (reference ? " reference" : "") +
                        (collection ? " collection" : ""));
        lastHtml = html;
    }
    void setWebLinkOutstanding(bool outstanding) override {
        calls.push_back(std::string("outstanding ") + (outstanding ? "true" : "false"));
    }
    void setSavedNoteAnnotation(const std::shared_ptr<rizezivor::Annotation>&) override { calls.push_back("note"); }
    void annotationSegueWhenReady(const common::String& segue, const std::shared_ptr<app::BasePaneViewController>&,
                                  const common::String&) override {
        calls.push_back("segue " + segue.toUtf8());
    }
    void onVerseLinkAnnotation(const common::String& label) override { calls.push_back("verse " + label.toUtf8()); }
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override {
        calls.push_back("goto " + reference.getBookId().toUtf8() + (highlight ? " highlighted" : ""));
    }
    void resetAudioIfNeeded() override { calls.push_back("reset audio"); }
    void playAudioClip(const std::shared_ptr<app::Book>& book, const app::AudioInfo& info, bool quizClip) override {
        const auto& file = info.getAudioFileInfo();
        calls.push_back("clip " + (file ? file->getFilename().toUtf8() : std::string("none")) + (book ? " book" : "") +
                        (quizClip ? " quiz" : ""));
    }
    void showVideoDownloadAlert(const std::shared_ptr<app::VideoDownloadItem>& item,
                                const std::shared_ptr<app::WebPaneViewController>&,
                                const std::shared_ptr<rizezivor::Links>& links) override {
        calls.push_back(std::string("download prompt") + (item ? "" : " without item") + (links ? "" : " without links"));
        promptedItem = item;
    }
    std::vector<std::string> calls;
    /// The content of the last popup asked for.
    common::String lastHtml;
    std::shared_ptr<app::VideoDownloadItem> promptedItem;
};

/// A reading screen whose page server runs.
class ServerReadingScreen : public RecordingReader {
public:
    common::String getLocalServerURL() const override { return common::String(u"http://127.0.0.1:8123"); }
};

class LinkPaneFixture : public ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        showChapter(2);
        serverScreen = std::make_shared<ServerReadingScreen>();
        serverScreen->bookNumber = bookIndex;
        reader = serverScreen;
        page = makePage<LinkRecordingPage>(2);
        pane = loaded(page->webPaneView1);
        ASSERT_TRUE(pane);
        collection->updateCurrentBook(pane->getBook());
        chapter = collection->getCurrentChapterOrIntroduction();
        ASSERT_TRUE(chapter);
    }

    /// Pane 2 of a new two-pane page of the chapter, loaded; that page records in page2.
    std::shared_ptr<app::WebPaneViewController> secondPane() {
        page2 = makeTwoPanePage<LinkRecordingPage>(2);
        return loaded(page2->webPaneView2);
    }
    /// The pane with its own page load let through and finished.
    static std::shared_ptr<app::WebPaneViewController> loaded(const std::weak_ptr<app::BasePaneViewController>& weak) {
        auto web = std::dynamic_pointer_cast<app::WebPaneViewController>(weak.lock());
        auto* view = web ? fakeOf(web) : nullptr;
        if (!view) return nullptr;
        view->navigate({u"http://127.0.0.1:8123/", true, false, platform::NavigationType::Other});
        view->finishLoad();
        return web;
    }
    platform::FakeWebView& view() { return *fakeOf(pane); }
    /// The reader taps a link of the pane's page whose address ends in the code.
    static platform::NavigationDecision tapIn(const std::shared_ptr<app::WebPaneViewController>& in,
                                             const common::String& code) {
        return fakeOf(in)->navigate(
            {u"http://127.0.0.1:8123/" + code, true, true, platform::NavigationType::LinkActivated});
    }
    platform::NavigationDecision tap(const common::String& code) { return tapIn(pane, code); }
    /// The page functions called in the pane, as "name json".
    std::vector<std::string> pageCalls() {
        std::vector<std::string> calls;
        for (const auto& call : view().calls()) calls.push_back(call.functionName.toUtf8() + " " + call.jsonArguments.toUtf8());
        return calls;
    }

    std::shared_ptr<LinkRecordingPage> page;
    std::shared_ptr<LinkRecordingPage> page2;
    std::shared_ptr<ServerReadingScreen> serverScreen;
    std::shared_ptr<app::WebPaneViewController> pane;
    std::shared_ptr<rizezivor::Chapter> chapter;
};

}  // namespace testsupport
