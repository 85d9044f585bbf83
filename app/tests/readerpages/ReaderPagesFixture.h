#pragma once
// The sample publication loaded once per program (through the chapter page fixture), fake web
// views for the reader's side pages, and a reading screen that keeps the references it is sent to.

#include "../support/ChapterPageFixture.h"
#include "../support/FakeExternalOpener.h"

#include "webpanes/ScreenWebViews.h"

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

}  // namespace readerpages
