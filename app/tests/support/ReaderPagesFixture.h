#pragma once
// The sample publication loaded once per program (through the chapter page fixture), fake web
// views for the reader's side pages, and a reading screen that keeps the references it is sent to.

#include "ChapterPageFixture.h"
#include "FakeExternalOpener.h"

#include "pages/StorybookPageViewController.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"

#include <optional>
#include <vector>

namespace readerpages {

/// A reading screen that keeps the references it is sent to.
class ReferenceReader : public testsupport::RecordingReader {
public:
    void gotoReference(const rizezivor::Reference& reference, bool highlight) override {
        RecordingReader::gotoReference(reference, highlight);
        references.push_back(reference);
    }
    std::vector<rizezivor::Reference> references;
};

class ReaderPagesFixture : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        screenViews().clear();
        app::ScreenWebViews::setFactory([] {
            auto view = std::make_unique<platform::FakeWebView>();
            screenViews().push_back(view.get());
            return view;
        });
        referenceReader = std::make_shared<ReferenceReader>();
        defaults().remove(app::Constants::FontSizeKey);
    }
    void TearDown() override {
        app::ScreenWebViews::setFactory({});
        ChapterPageFixture::TearDown();
    }

    static std::vector<platform::FakeWebView*>& screenViews() {
        static std::vector<platform::FakeWebView*> list;
        return list;
    }
    static platform::NavigationRequest tap(const common::String& url) {
        return platform::NavigationRequest{url, true, true, platform::NavigationType::LinkActivated};
    }
    static platform::NavigationRequest scripted(const common::String& url,
                                                platform::NavigationType type = platform::NavigationType::Other) {
        return platform::NavigationRequest{url, true, false, type};
    }

    FakeExternalOpener opener;
    std::shared_ptr<ReferenceReader> referenceReader;
};

/// A fixture whose tests show their pages in real windows with WebKit; they skip without a display.
template <typename Base>
class WindowFixture : public Base {
protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        sDisplay = platform::testsupport::prepareWindowTestDisplay();
    }
    void SetUp() override {
        if (!sDisplay) GTEST_SKIP() << "no display: run under xvfb-run -a";
        Base::SetUp();
        if (this->IsSkipped()) return;
        app::ScreenWebViews::setFactory({});
        app::WebPaneViewController::setWebViewFactory({});
    }
    void TearDown() override {
        if (!sDisplay) return;
        Base::installFakeViews();
        Base::TearDown();
    }
    /// A guard only for the waits of these windows, each of which ends at its event (a page
    /// loaded, a script's answer): beside many busy processes a page process has been held up
    /// for more than ten seconds.
    static constexpr int GuardMilliseconds = 45000;
    /// The page's script result as JSON text, waited for in the window's loop. The answer's
    /// place outlives a wait that gave up: a late answer lands there, not in a returned call.
    static std::optional<common::String> evaluate(platform::WebView& view, const common::String& script) {
        struct Answer {
            std::optional<common::String> json;
            bool done = false;
        };
        auto answer = std::make_shared<Answer>();
        view.evaluateScript(script, [answer](const platform::ScriptResult& result) {
            answer->json = result.json;
            answer->done = true;
        });
        platform::GtkScreenWindow::processEventsUntil([&] { return answer->done; }, GuardMilliseconds);
        return answer->json;
    }
    inline static bool sDisplay = false;
};

/// A storybook page of the sample book's first chapter for the reading screen, loaded: a
/// landscape page of 1200 by 800 points whose picture area is 1000 by 600.
inline std::shared_ptr<app::StorybookPageViewController> makeStorybookPage(
    const std::shared_ptr<app::RizezivorPageDelegate>& reader, int64_t bookIndex) {
    auto page = std::make_shared<app::StorybookPageViewController>();
    page->rizezivorPageDelegate = reader;
    page->tabNumber = 0;
    page->bookNumber = bookIndex;
    page->chapterNumber = page->chapterNumber1 = 1;
    page->view->frame = {0, 0, 1200, 800};
    page->topScrollView->frame = {0, 0, 1000, 600};
    page->loadViewIfNeeded();
    return page;
}

}  // namespace readerpages
