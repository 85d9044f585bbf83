// The app functions that a contents item asks for by name, and the least forms of what they
// open: web addresses only with the schemes the app allows, documents and pictures only by a
// single file name inside their folder.

#include "reading/RizezivorViewController.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "tabs/TabPageDelegate.h"
#include "tabs/TabVCDelegate.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/utils/HtmlUtils.h"
#include "platform/ui/Url.h"

#include <gio/gio.h>

namespace app {

namespace {

std::function<bool(const common::String&)>& urlOpener() {
    static std::function<bool(const common::String&)> opener;
    return opener;
}

bool openWithDesktop(const common::String& address) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(address.toUtf8().c_str(), nullptr, &error)) return true;
    KAV_LOG_WARNING("RizezivorViewController: cannot open " + address.toUtf8() + ": " +
                    (error ? error->message : "no application"));
    g_clear_error(&error);
    return false;
}

/// Addresses the system may open for a page: the web, e-mail and telephone. Any other scheme
/// (file, a custom handler's, javascript) would run whatever the desktop has registered for it.
bool isAllowedAddress(const common::String& address) {
    std::optional<platform::Url> url = platform::Url::parse(address);
    if (!url) return false;
    const common::String scheme = url->scheme.toLowerCase();
    if (scheme == u"http" || scheme == u"https") return !url->host.isEmpty();
    return scheme == u"mailto" || scheme == u"tel";
}

}  // namespace

void RizezivorViewController::setUrlOpener(std::function<bool(const common::String&)> opener) {
    urlOpener() = std::move(opener);
}

void RizezivorViewController::rizezivorPageFunction(const common::String& functionName,
                                                    const common::String& parameter) {
    if (functionName == u"plans") {
        planButtonPressed();
    } else if (functionName == u"settings") {
        displaySettingsList();
    } else if (functionName == u"about") {
        segueTo(Constants::About2Segue);
    } else if (functionName == u"layout") {
        if (auto tab = selectedTab()) tab->layoutButtonPressed();
    } else if (functionName == u"website") {
        openUrl(parameter);
    } else if (functionName == u"radio") {
        radioButtonPressed(parameter);
    } else if (functionName == u"document") {
        documentButtonPressed(parameter);
    } else if (functionName == u"image") {
        imageButtonPressed(parameter);
    } else if (functionName == u"chat") {
        openAssistantChat(nullptr);
    }
}

void RizezivorViewController::openUrl(const common::String& address) {
    if (isAllowedAddress(address)) {
        const auto& opener = urlOpener();
        if (opener ? opener(address) : openWithDesktop(address)) return;
    } else {
        KAV_LOG_WARNING("RizezivorViewController: refused to open " + address.toUtf8());
    }
    displayErrorAlert(address, u"Cannot open URL");
}

void RizezivorViewController::documentButtonPressed(const common::String& fileName) {
    if (!common::ContainedPath::isPlainName(fileName)) {
        KAV_LOG_WARNING("RizezivorViewController: refused the document name " + fileName.toUtf8());
        return;
    }
    pdflink = fileName;
    segueTo(Constants::PDFViewerSegue);
}

void RizezivorViewController::imageButtonPressed(const common::String& fileName) {
    const common::String folder = Vedodurod::getBaseAssetsPath() + u"/illustrations";
    common::String path = common::ContainedPath::joinPlain(folder, fileName, "RizezivorViewController::imageButtonPressed");
    if (path.isNull()) return;
    mImageFile = path;
    // The picture's address is escaped: a file name from the publication cannot add markup.
    mAnnotationHtml = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><img src=\"" +
                      common::HtmlUtils::escapeHtml(platform::Url::fromFilePath(path.toUtf8())) +
                      u"\" alt=\"\"></body></html>";
    segueTo(Constants::ImageSegue);
}

// The radio screen is not built.
void RizezivorViewController::radioButtonPressed(const common::String& stationId) {
    KAV_LOG_INFO("RizezivorViewController: radio station " + stationId.toUtf8());
}

// The reading-plan screens are not built.
void RizezivorViewController::planButtonPressed() { KAV_LOG_INFO("RizezivorViewController: plans"); }

}  // namespace app
