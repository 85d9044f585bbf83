// Reads arbitrary bytes as the media of an app definition (audio sources, audio clips, images,
// border images, the adaptive icon, videos and onboarding screens). The parse must end
// without a crash, and what is written of these sections must read back to the same text in
// both forms.
#include "common/appdef/AppConfig.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/Videos.h"
#include "common/publishing/AdaptiveIcon.h"
#include "common/text/String.h"
#include "rizezivor/tests/fuzz/ConfigFuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

using rizezivor::AppLibrary;

void resetMedia(AppLibrary& app) {
    common::AppConfig& config = app.getAppConfig();
    config.getAudioSources().clear();
    app.getAudioClips().clear();
    app.getVideos().clear();
    app.getOnboardingScreens().clear();
    app.getOnboardingScreens().getFeatures().clear();
    for (const auto& images : config.getImageCollections()) images->clear();
    config.getBorderImages().clear();
    config.getAdaptiveIcon().clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    configfuzz::checkSectionsRoundTrip(data, size, resetMedia,
                                       {"audio-sources", "audio-files", "videos", "onboarding-screens", "images", "border-images", "adaptive-icon"}, true);
    return 0;
}
