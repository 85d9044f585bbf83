#include "onboarding/OnboardingScreenViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "interfaces/PageLoading.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "platform/web/WebKitWebView.h"

#include <cstdint>

namespace app {

namespace {

OnboardingScreenViewController::HtmlWriter& writerSlot() {
    static OnboardingScreenViewController::HtmlWriter writer;
    return writer;
}

OnboardingScreenViewController::BackgroundColorWriter& colorWriterSlot() {
    static OnboardingScreenViewController::BackgroundColorWriter writer;
    return writer;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

OnboardingScreenViewController::OnboardingScreenViewController() = default;

void OnboardingScreenViewController::setHtmlWriter(HtmlWriter writer) { writerSlot() = std::move(writer); }

void OnboardingScreenViewController::setBackgroundColorWriter(BackgroundColorWriter writer) {
    colorWriterSlot() = std::move(writer);
}

common::String OnboardingScreenViewController::pageHtml() const {
    if (!writerSlot()) {
        KAV_LOG_WARNING("no onboarding page writer: the page stays empty");
        return u"";
    }
    return writerSlot()(screenIndex, onboardingScreen);
}

platform::Color OnboardingScreenViewController::getBackgroundColor() const {
    if (!colorWriterSlot() || !onboardingScreen) return platform::Color::white();
    return colorFromText(colorWriterSlot()(onboardingScreen));
}

platform::Color OnboardingScreenViewController::colorFromText(const common::String& text) {
    if (!common::StringUtils::isNotBlank(text)) return platform::Color::white();
    std::u16string_view digits = text.view();
    if (!digits.empty() && digits.front() == u'#') digits.remove_prefix(1);
    std::uint32_t value = 0;
    for (char16_t c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) break;
        // Only the low 24 bits count, so longer texts cannot overflow anything.
        value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFFFu;
    }
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

OnboardingScreenViewController::LinkDecision OnboardingScreenViewController::decideNavigation(
    const platform::NavigationRequest& request) {
    if (!request.userGesture || !ExternalOpener::mayOpen(request.url)) return LinkDecision::Cancel;
    return LinkDecision::CancelAndOpenOutside;
}

platform::NavigationDecision OnboardingScreenViewController::handleNavigation(const platform::NavigationRequest& request) {
    if (decideNavigation(request) == LinkDecision::CancelAndOpenOutside) {
        ExternalOpener::shared().open(request.url);
    } else {
        KAV_LOG_INFO("onboarding page: a navigation was refused");
    }
    return platform::NavigationDecision::Cancel;
}

void OnboardingScreenViewController::pageLoaded() {
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = u"";
}

}  // namespace app
