/*
 * Loads the sample publication into a context and builds a deep-linking support over the fake
 * service, ready for a test to feed it links. The support starts with no delegate and not marked
 * ready, so tests can act before the reading screen exists; calling ready() moves it to the other
 * state. Results are then read from the recording delegate.
 */
#pragma once

// Deep linking over the sample publication, with a fake deep-linking service and a delegate
// that records the jumps it is asked for.

#include "../support/LoadingFixture.h"

#include "deeplinks/BranchWrapper.h"
#include "deeplinks/DeepLinkingDelegate.h"
#include "deeplinks/DeepLinkingSupport.h"
#include "platform/core/FakeLinkServiceClient.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <memory>
#include <optional>
#include <vector>

namespace deeplinktest {

// Each kind of jump goes to its own list in call order; the order between different kinds is not
// kept.
class RecordingDeepLinkDelegate : public app::DeepLinkingDelegate {
public:
    struct Jump {
        rizezivor::Reference reference;
        bool audioOn = false;
    };
    void goToDeepLinkReference(const rizezivor::Reference& reference, bool audioOn) override {
        jumps.push_back({reference, audioOn});
    }
    void goToVerseOfDayReference(const common::String& identifier) override { verseOfDay.push_back(identifier); }
    void goToPlanReference(const common::String& identifier) override { plans.push_back(identifier); }

    std::vector<Jump> jumps;
    std::vector<common::String> verseOfDay;
    std::vector<common::String> plans;
};

class DeepLinkFixture : public testsupport::LoadingFixture {
protected:
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        // Skipping returns from SetUp, so the test body does not run, but TearDown still does and
        // finds support empty, where reset does nothing.
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        context = contextOver(sample);
        context->loadLibrary();
        service = std::make_shared<platform::FakeLinkServiceClient>();
        support = std::make_unique<app::DeepLinkingSupport>(std::make_unique<app::BranchWrapper>(
            service, [this](const common::String& key) -> std::optional<platform::Value> {
                if (key == u"branch_key" && branchKey) return *branchKey;
                return std::nullopt;
            }));
        delegate = std::make_shared<RecordingDeepLinkDelegate>();
    }
    void TearDown() override {
        // The support holds a callback that points at this fixture, so it goes first, while
        // everything else still stands.
        support.reset();
        testsupport::LoadingFixture::TearDown();
    }

    /// A support whose reading screen is ready and set as delegate.
    void ready() {
        // The delegate is set first, so that anything readiness sets off already has a receiver.
        support->setDelegate(delegate);
        support->setReadyForDeepLink();
    }

    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<platform::FakeLinkServiceClient> service;
    std::optional<platform::Value> branchKey;
    std::unique_ptr<app::DeepLinkingSupport> support;
    std::shared_ptr<RecordingDeepLinkDelegate> delegate;
};

}  // namespace deeplinktest
