// What a pane does with the link codes its page's reader taps, by the popup handler's link
// type: popups on the chapter page, jumps, verse labels, clips, videos, resource items and
// scripture references, whose popup or jump the publication chooses.
#include "../support/LinkPaneFixture.h"

#include "context/Constants.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/References.h"
#include "LaterPlatform.h"
#include "YouVersion/YouVersionManager.h"

#include <algorithm>

namespace {

using common::String;
using platform::NavigationDecision;
using Strings = std::vector<std::string>;

class LinkDispatchTest : public testsupport::LinkPaneFixture {
protected:
    void TearDown() override {
        for (const auto& added : addedReferences) chapter->getLinks().getRizezivorRefs().remove(added.get());
        if (context() && chapter) {
            context()->configSetFeature_feature_value(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY, savedDisplay);
        }
        LinkPaneFixture::TearDown();
    }
    void SetUp() override {
        LinkPaneFixture::SetUp();
        if (IsSkipped()) return;
        savedDisplay = context()->configGetFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY);
    }
    /// A reference the page links to; its link code.
    String pageReference(const String& text) {
        auto reference = std::make_shared<rizezivor::Reference>(text);
        addedReferences.push_back(reference);
        return u"R-" + String::number(chapter->getLinks().getRizezivorRefs().addReference(reference));
    }
    void setReferenceDisplay(const String& value) {
        context()->configSetFeature_feature_value(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY, value);
    }

    std::vector<std::shared_ptr<rizezivor::Reference>> addedReferences;
    String savedDisplay;
};

// Codes the page's text holds, each with what the chapter page is asked, in order; every one is
// cancelled, so the page stays where it is.
TEST_F(LinkDispatchTest, EachLinkTypeAsksThePageForItsOwnAction) {
    struct Case {
        const char16_t* code;
        Strings calls;
    };
    const Case cases[] = {
        {u"F-1", {"info footnote", "outstanding true", "segue Annotation"}},
        {u"V-3", {"info verseLink", "verse 3"}},
        // No item has a resource id here: no empty popup is asked for.
        {u"r-12", {"info resourceLink"}},
        {u"r-x1", {"info resourceLink"}},
        // A clip no list holds plays nothing; a video index the page does not have, nothing.
        {u"A-nothing.mp3", {"info audioclip"}},
        {u"VIDEO-99", {}},
        {u"F-99999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.code).toUtf8());
        page->calls.clear();
        EXPECT_EQ(tap(c.code), NavigationDecision::Cancel);
        EXPECT_EQ(page->calls, c.calls);
    }
}

// A link's action reaches the pane after the page's own events: a key pressed on a footnote and
// then a page key have made the chapter turned to current by then. The footnote's text is that
// of the pane's own page, not that of the footnote of the same number in the chapter turned to.
TEST_F(LinkDispatchTest, ALinksContentIsOfItsOwnPageWhenTheReaderHasTurnedAway) {
    const auto ownText = collection->getHtmlForAnnotation_links(u"F-1", &chapter->getLinks()).results.getHtml();
    ASSERT_FALSE(ownText.isEmpty());
    // The chapter before, written into a page of its own, and then the current one.
    auto before = makePage<testsupport::LinkRecordingPage>(1);
    ASSERT_TRUE(loaded(before->webPaneView1));
    showChapter(1);
    auto turnedTo = collection->getCurrentChapterOrIntroduction();
    ASSERT_TRUE(turnedTo && turnedTo != chapter);
    const auto otherText = collection->getHtmlForAnnotation_links(u"F-1", &turnedTo->getLinks()).results.getHtml();
    ASSERT_FALSE(otherText.isEmpty());
    ASSERT_NE(otherText, ownText) << "the two chapters' footnotes tell apart";

    page->calls.clear();
    EXPECT_EQ(tap(u"F-1"), NavigationDecision::Cancel);
    EXPECT_EQ(page->calls, (Strings{"info footnote", "outstanding true", "segue Annotation"}));
    EXPECT_EQ(page->lastHtml, ownText);
}

TEST_F(LinkDispatchTest, AVerseTapInPane1KeepsTheFirstVisibleVerseToStartAt) {
    auto book = pane->getBook();
    // The loaded page's own measurement ends first; this one files the positions below.
    book->finishedUpdatingVersePositions();
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    for (const auto& [id, top] : {std::pair{u"11", 900}, std::pair{u"12", 1000}, std::pair{u"13", 1100}}) {
        book->addVersePosition_id_yTop(id, top);
    }
    book->finishedUpdatingVersePositions();
    view().postMessage(app::WebPaneViewController::ScrollMessageName,
                       u"{\"phase\":\"scroll\",\"y\":950,\"contentHeight\":3000,\"viewportHeight\":700}");
    pane->startingVerseNumber = u"";
    tap(u"V-3");
    EXPECT_EQ(pane->startingVerseNumber, u"12");
    EXPECT_EQ(page->calls.back(), "verse 3");
    auto second = secondPane();
    second->startingVerseNumber = u"";
    fakeOf(second)->postMessage(app::WebPaneViewController::ScrollMessageName,
                                u"{\"phase\":\"scroll\",\"y\":950,\"contentHeight\":3000,\"viewportHeight\":700}");
    tapIn(second, u"V-3");
    EXPECT_EQ(page2->calls.back(), "verse 3");
    EXPECT_TRUE(second->startingVerseNumber.isEmpty()) << "pane 2 keeps no starting verse";
}

// A reference jumps (without a highlight, the chapter audio reset) when the publication shows
// references in the viewer, else opens a popup of its verses with the reference and the pane's
// collection; a reference to a book the app does not hold does nothing.
TEST_F(LinkDispatchTest, AReferenceJumpsOrOpensItsPopupAsThePublicationChooses) {
    const String held = pageReference(u"GEN 1:3");
    const String missing = pageReference(u"XYZ 1:1");
    setReferenceDisplay(u"viewer");
    tap(held);
    EXPECT_EQ(page->calls, (Strings{"info reference", "reset audio", "goto GEN"}));

    setReferenceDisplay(u"popup");
    page->calls.clear();
    tap(held);
    EXPECT_EQ(page->calls, (Strings{"info reference", "info reference reference collection", "outstanding true",
                                    "segue Annotation"}));
    page->calls.clear();
    tap(missing);
    EXPECT_EQ(page->calls, (Strings{"info reference"}));

    auto second = secondPane();
    tapIn(second, held);
    ASSERT_FALSE(page2->calls.empty());
    EXPECT_EQ(page2->calls.back(), "segue AnnotationPane2");
}

TEST_F(LinkDispatchTest, OnlyExactHttpAndHttpsSchemesAreWebLinks) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"https://example.org/a", true}, {u"http://example.org/", true},  {u"HTTPS://example.org/", false},
        {u"Http://example.org/", false},  {u"ftp://example.org/", false},  {u"mailto:a@example.org", false},
        {u"example.org/page", false},     {u"", false},                    {u"https://exa mple.org/", false},
    };
    for (const auto& [address, web] : cases) EXPECT_EQ(pane->isURLLink(address), web) << String(address).toUtf8();
}

// A reference whose chapter must first be fetched asks for it and goes on at once; its popup
// opens when the chapter came, and not when the fetch failed or the reader tapped again.
TEST_F(LinkDispatchTest, AReferencePopupWaitingForItsChapterOpensWhenItComes) {
    struct Case {
        const char* name;
        bool fetched;
        bool tappedAgain;
        bool opens;
    };
    const Case cases[] = {
        {"fetched", true, false, true},
        {"refused", false, false, false},
        {"tapped again meanwhile", true, true, false},
    };
    const String held = pageReference(u"GEN 1:3");
    const String missing = pageReference(u"XYZ 1:1");
    setReferenceDisplay(u"popup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LaterPlatform platform;
        app::YouVersionManager::setShared(&platform);
        const std::shared_ptr<void> unshare(nullptr, [](void*) { app::YouVersionManager::setShared(nullptr); });
        page->calls.clear();
        tap(held);
        EXPECT_EQ(page->calls, (Strings{"info reference"})) << "nothing opens before the chapter came";
        ASSERT_EQ(platform.pending.size(), 1u);
        if (c.tappedAgain) tap(missing);
        page->calls.clear();
        platform.arrived = c.fetched;
        platform.answerAll(c.fetched);
        const bool opened = std::find(page->calls.begin(), page->calls.end(), "segue Annotation") != page->calls.end();
        EXPECT_EQ(opened, c.opens);
    }
}

}  // namespace
