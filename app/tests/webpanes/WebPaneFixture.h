#pragma once
// Web panes over fake web views in a chapter page that writes down what its panes ask of it,
// with a reading screen whose page server runs.
#include "../support/ChapterPageFixture.h"

#include "interfaces/WebPaneDelegate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

/// A chapter page that records what its pane asks of it.
class RecordingPage : public TestPage {
public:
    void setAnnotationInfo(const common::String& html, const std::shared_ptr<rizezivor::Links>&,
                           const common::String& type, const std::shared_ptr<rizezivor::Reference>&,
                           const std::shared_ptr<app::BookCollection>&) override {
        calls.push_back("info " + type.toUtf8() + (html.isEmpty() ? " empty" : ""));
    }
    void annotationSegueWhenReady(const common::String& segue, const std::shared_ptr<app::BasePaneViewController>&,
                                  const common::String&) override {
        calls.push_back("segue " + segue.toUtf8());
    }
    void addSelectedText(const common::String& id, const std::shared_ptr<app::WebPaneViewController>&) override {
        calls.push_back("add " + id.toUtf8());
    }
    void homeButtonPressed() override { calls.push_back("home"); }
    void setOrientation(bool landscape, bool canRotate) override {
        calls.push_back(std::string("orientation ") + (landscape ? "landscape" : "portrait") + (canRotate ? " rotate" : ""));
    }
    bool isInTransition() const override { return inTransition; }
    void singleTapHandler(const app::TapGesture& tap, const std::shared_ptr<app::WebPaneViewController>&,
                          const common::String& segue) override {
        calls.push_back("tap " + std::to_string(static_cast<int>(tap.x)) + "," + std::to_string(static_cast<int>(tap.y)) +
                        " " + segue.toUtf8());
    }
    void doubleTapHandler() override { calls.push_back("double"); }
    void adjustFontSize(const app::PinchGesture& pinch) override {
        calls.push_back("pinch " + std::to_string(static_cast<int>(pinch.scale * 10)));
    }
    void setPane1Scrolling(bool scrolling) override {
        calls.push_back(std::string("pane1Scrolling ") + (scrolling ? "true" : "false"));
        TestPage::setPane1Scrolling(scrolling);
    }
    void setAudioToVerse(const common::String& verse, const std::shared_ptr<app::Book>& book) override {
        calls.push_back("audio " + verse.toUtf8() + (book ? " of the book" : ""));
    }
    common::String getSaveStorybookPage() const override { return storybookPage; }
    void scrollViewDidScroll(const app::PaneScrollView& view, bool pane1) override { scrolled("didScroll", view, pane1); }
    void scrollViewWillBeginDragging(const app::PaneScrollView& view, bool pane1) override {
        scrolled("willBeginDragging", view, pane1);
    }
    void scrollViewDidEndDragging(bool decelerate, const app::PaneScrollView& view, bool pane1) override {
        scrolled(decelerate ? "didEndDragging fling" : "didEndDragging", view, pane1);
    }
    void scrollViewDidEndDecelerating(const app::PaneScrollView& view, bool pane1) override {
        scrolled("didEndDecelerating", view, pane1);
    }
    void scrollViewDidEndScrollingAnimation(const app::PaneScrollView& view, bool pane1) override {
        scrolled("didEndScrollingAnimation", view, pane1);
    }

    bool has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
    /// The scroll moments, each "<pane1 flag> <moment> <offset>".
    std::vector<std::string> scrolls;
    bool inTransition = false;
    common::String storybookPage{u""};

private:
    void scrolled(const char* moment, const app::PaneScrollView& view, bool pane1) {
        scrolls.push_back(std::string(pane1 ? "pane1 " : "pane2 ") + moment + " " +
                          std::to_string(static_cast<int>(view.contentOffsetY)));
    }
};

/// A reading screen with a running page server.
class ServerReader : public RecordingReader {
public:
    common::String getLocalServerURL() const override { return server; }
    bool isLocalServerStarting() const override { return starting; }
    /// Each rest of a pane as the reading screen hears of it: the verse then at its top.
    void paneCameToRest(const app::WebPaneViewController& pane) override { rests.push_back(pane.getCurrentVerse().toUtf8()); }
    std::vector<std::string> rests;
    bool portraitView() const override { return portrait; }
    common::String server{u"http://127.0.0.1:8123"};
    /// The server has not started yet (server null): its start or failure is on its way.
    bool starting = false;
    bool portrait = true;
};

/// A pane of the sample book's chapter 2 in a recording page, its fake view at hand.
class WebPaneFixture : public ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (!context()) return;
        opened.clear();
        app::WebPaneViewController::setOutsideAddressOpener(
            [this](const common::String& address) { opened.push_back(address.toUtf8()); });
        showChapter(2);
        page = std::make_shared<RecordingPage>();
        serverReader = std::make_shared<ServerReader>();
        pane = makePane(true);
        // The sample's books are shared by the program's tests: each test starts Idle.
        book = pane->getBook();
        ASSERT_TRUE(book);
        book->finishedUpdatingVersePositions();
    }
    void TearDown() override {
        app::WebPaneViewController::setOutsideAddressOpener({});
        ChapterPageFixture::TearDown();
    }
    std::shared_ptr<app::WebPaneViewController> makePane(bool first, int chapter = 2) {
        auto made = std::make_shared<app::WebPaneViewController>();
        made->delegate = page;
        made->rizezivorPageDelegate = serverReader;
        made->bookCollection = collection;
        made->bookNumber = bookIndex;
        made->tabNumber = 0;
        made->chapterNumber = chapter;
        made->pane1 = first;
        made->loadViewIfNeeded();
        return made;
    }
    platform::FakeWebView& view() { return *fakeOf(pane); }
    /// Finishes the pane's own load (as the engine lets it through).
    void loadPage() {
        platform::NavigationRequest own{u"http://127.0.0.1:8123/", true, false, platform::NavigationType::Other};
        ASSERT_EQ(view().navigate(own), platform::NavigationDecision::Allow);
        view().finishLoad();
    }
    platform::NavigationDecision tap(const common::String& address) {
        return view().navigate(platform::NavigationRequest{address, true, true, platform::NavigationType::LinkActivated});
    }
    /// The calls of the page function so far, oldest first.
    std::vector<std::string> callsOf(const char16_t* function) {
        std::vector<std::string> found;
        for (const auto& call : view().calls()) {
            if (call.functionName == function) found.push_back(call.jsonArguments.toUtf8());
        }
        return found;
    }
    /// Answers every script and call the page has not answered yet, in order, with the answer.
    void answerAll(const platform::ScriptResult& answer = {}) {
        while (view().answerNextScript(answer)) {
        }
    }

    std::shared_ptr<RecordingPage> page;
    std::shared_ptr<ServerReader> serverReader;
    std::shared_ptr<app::WebPaneViewController> pane;
    /// The book of the first pane.
    std::shared_ptr<app::Book> book;
    std::vector<std::string> opened;
};

}  // namespace testsupport
