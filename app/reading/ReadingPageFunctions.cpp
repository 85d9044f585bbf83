// The app functions that a contents item asks for by name, and the least forms of what they
// open: web addresses only as the app's outside-address rule allows, documents and pictures
// only by a single file name inside their folder.

#include "reading/ReadingPageFunctions.h"

#include "reading/ReadingPanels.h"
#include "reading/RizezivorViewController.h"

#include "radio/RadioViewController.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/utils/HtmlUtils.h"
#include "platform/ui/Url.h"

#include <string>
#include <string_view>

namespace app {

namespace {

/// The address with only the characters that an address may not hold percent-encoded (spaces,
/// controls, quotes, angle brackets and the like, and every byte outside ASCII): escapes that
/// are there already, the query's delimiters and the fragment stay as they are.
common::String addressWithIllegalCharactersEncoded(const common::String& address) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    static constexpr std::string_view kIllegal = "\"<>\\^`{|}";
    std::string encoded;
    for (const unsigned char byte : address.toUtf8()) {
        if (byte <= 0x20 || byte >= 0x7f || kIllegal.find(static_cast<char>(byte)) != std::string_view::npos) {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0f];
        } else {
            encoded += static_cast<char>(byte);
        }
    }
    return common::String::fromUtf8(encoded);
}

}  // namespace

ReadingPageFunctions::ReadingPageFunctions(RizezivorViewController& screen) : mScreen(screen) {}

void ReadingPageFunctions::perform(const common::String& functionName, const common::String& parameter) {
    if (functionName == u"plans") {
        mScreen.planButtonPressed();
    } else if (functionName == u"settings") {
        mScreen.panels().displaySettingsList();
    } else if (functionName == u"about") {
        mScreen.segueTo(Constants::About2Segue);
    } else if (functionName == u"layout") {
        if (auto tab = mScreen.selectedTab()) tab->layoutButtonPressed();
    } else if (functionName == u"website") {
        openUrl(parameter);
    } else if (functionName == u"radio") {
        radioButtonPressed(parameter);
    } else if (functionName == u"document") {
        documentButtonPressed(parameter);
    } else if (functionName == u"image") {
        imageButtonPressed(parameter);
    } else if (functionName == u"chat") {
        mScreen.openAssistantChat(nullptr);
    }
}

void ReadingPageFunctions::openUrl(const common::String& address) {
    if (address.isNull()) return;
    if (ExternalOpener::shared().open(addressWithIllegalCharactersEncoded(address))) return;
    mScreen.displayErrorAlert(address, u"Cannot open URL");
}

void ReadingPageFunctions::documentButtonPressed(const common::String& fileName) {
    if (!common::ContainedPath::isPlainName(fileName)) {
        KAV_LOG_WARNING("RizezivorViewController: refused the document name " + fileName.toUtf8());
        return;
    }
    mPdfLink = fileName;
    mScreen.segueTo(Constants::PDFViewerSegue);
}

void ReadingPageFunctions::imageButtonPressed(const common::String& fileName) {
    const common::String folder = Vedodurod::getBaseAssetsPath() + u"/illustrations";
    common::String path = common::ContainedPath::joinPlain(folder, fileName, "RizezivorViewController::imageButtonPressed");
    if (path.isNull()) return;
    mImageFile = path;
    // The picture's address is escaped: a file name from the publication cannot add markup.
    mAnnotationHtml = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><img src=\"" +
                      common::HtmlUtils::escapeHtml(platform::Url::fromFilePath(path.toUtf8())) +
                      u"\" alt=\"\"></body></html>";
    mScreen.segueTo(Constants::ImageSegue);
}

void ReadingPageFunctions::radioButtonPressed(const common::String& stationId) {
    auto ctx = mScreen.context();
    if (!ctx || !ctx->getLibrary()) return;
    const auto station = ctx->getLibrary()->getRadioStations().getFromId(stationId);
    if (!station) {
        KAV_LOG_INFO("RizezivorViewController: no radio station " + stationId.toUtf8());
        return;
    }
    mScreen.hideStandardToolbar(false, true);
    auto radio = std::make_shared<RadioViewController>();
    radio->radioStation = station;
    std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
    radio->bottomBarPressedInRadio = [weak](RadioViewController& from) {
        if (auto screen = weak.lock()) screen->pageFunctions().returnAndPress(from.navItemPressed);
    };
    mScreen.pushOnNavigation(radio, false);
}

void ReadingPageFunctions::returnAndPress(const std::shared_ptr<common::NavigationMenuItem>& item) {
    if (auto navigation = mScreen.navigationController()) navigation->popViewController(false);
    if (!item) return;
    std::weak_ptr<RizezivorViewController> weak = mScreen.weakSelf();
    platform::mainQueue().postDelayed(std::chrono::milliseconds(250), [weak, item] {
        if (auto reader = weak.lock()) reader->handleButtonPress(item);
    });
}


}  // namespace app
