#include "onboarding/OnboardingScreenViewController.h"

#include "webpanes/PageLoading.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "platform/web/WebKitWebView.h"

#include <array>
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

std::shared_ptr<ExternalOpener>& openerSlot() {
    static std::shared_ptr<ExternalOpener> opener;
    return opener;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

/// The scheme of an absolute address in lower case; empty when the text has none.
std::u16string schemeOf(const common::String& url) {
    std::u16string_view text = url.view();
    std::u16string scheme;
    for (char16_t c : text) {
        if (c == u':') return scheme;
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!letter && !(other && !scheme.empty())) return {};
        scheme.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    return {};
}

}  // namespace

std::shared_ptr<ExternalOpener> defaultExternalOpener();

OnboardingScreenViewController::OnboardingScreenViewController() = default;

void OnboardingScreenViewController::setHtmlWriter(HtmlWriter writer) { writerSlot() = std::move(writer); }

void OnboardingScreenViewController::setBackgroundColorWriter(BackgroundColorWriter writer) {
    colorWriterSlot() = std::move(writer);
}

void OnboardingScreenViewController::setExternalOpener(std::shared_ptr<ExternalOpener> opener) {
    openerSlot() = std::move(opener);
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
    static const std::array<std::u16string_view, 4> outside{u"http", u"https", u"mailto", u"tel"};
    if (!request.userGesture || request.url.isNull()) return LinkDecision::Cancel;
    const std::u16string scheme = schemeOf(request.url);
    for (auto allowed : outside) {
        if (scheme == allowed) return LinkDecision::CancelAndOpenOutside;
    }
    return LinkDecision::Cancel;
}

platform::NavigationDecision OnboardingScreenViewController::handleNavigation(const platform::NavigationRequest& request) {
    if (decideNavigation(request) == LinkDecision::CancelAndOpenOutside) {
        if (!openerSlot()) openerSlot() = defaultExternalOpener();
        openerSlot()->open(request.url);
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
