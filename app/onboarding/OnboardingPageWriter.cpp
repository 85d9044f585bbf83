#include "onboarding/OnboardingPageWriter.h"

#include "onboarding/OnboardingScreenViewController.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/writer/OnboardingDisplayWriter.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/Url.h"

namespace app {

std::unique_ptr<common::OnboardingDisplayWriter> getOnboardingDisplayWriter() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) {
        KAV_LOG_WARNING("no application context: no onboarding page writer");
        return nullptr;
    }
    auto writer = std::make_unique<common::OnboardingDisplayWriter>(context->getLibrary(), common::ExportType::APP);
    // The same base the page is loaded with, so picture addresses resolve inside the assets.
    writer->setBaseUrl(platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/"));
    return writer;
}

void installOnboardingPageWriters() {
    OnboardingScreenViewController::setHtmlWriter(
        [](int screenIndex, const std::shared_ptr<common::OnboardingScreen>& /*screen*/) -> common::String {
            auto writer = getOnboardingDisplayWriter();
            return writer ? writer->getHtmlForOnboardingScreen(screenIndex) : common::String();
        });
    OnboardingScreenViewController::setBackgroundColorWriter(
        [](const std::shared_ptr<common::OnboardingScreen>& screen) -> common::String {
            auto writer = getOnboardingDisplayWriter();
            return writer && screen ? writer->getBackgroundColor(*screen) : common::String(u"");
        });
}

}  // namespace app
