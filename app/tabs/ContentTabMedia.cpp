// The contents page's verse-of-the-day picture: opened in the text-over-image editor or
// shared, and the media made from it shared after an optional audio download.
#include "tabs/ContentTabViewController.h"

#include "books/AudioInfo.h"
#include "sharing/ShareSheetBridge.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "contents/Contents.h"
#include "contents/ContentsCallback.h"
#include "Downloads/DownloadAlertViewController.h"
#include "Downloads/DownloadManager.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "platform/ui/AlertController.h"

#include <unicode/numberformatter.h>

namespace app {

using common::String;

void ContentTabViewController::onEditVODTextOnImagePressed() {
    // With the container gone, the method ends before it touches the shared media manager or the
    // contents, so neither is left prepared for an editor that cannot open.
    if (tabPageDelegate.expired()) return;
    auto screen = reader();
    // A live container may still give no reading screen. The null is then stored here as it is,
    // and the check before `createTextOnImage` keeps the editor closed.
    AudioVideoFileManager::sharedInstance().rizezivorPageDelegate = screen;
    // The contents learn their delegate before the editor opens. `shared_from_this` needs this
    // page to be owned by a shared pointer, and the cast turns the base pointer it returns into
    // the delegate interface.
    Contents::sharedInstance()->setVerseOfDayForEdit_avDelegate(
        std::dynamic_pointer_cast<AudioVideoFileManagerDelegate>(shared_from_this()));
    if (screen) screen->createTextOnImage();
}

void ContentTabViewController::onShareVODImagePressed() { onShareVODTextOnImagePressed(); }

std::optional<String> ContentTabViewController::verseOfDayImageFile() const {
    const auto file = ContentsCallback::getVerseOfDayImageUrl();
    if (!file) return std::nullopt;
    return String::fromUtf8(file->string());
}

void ContentTabViewController::onShareVODTextOnImagePressed() {
    const auto file = verseOfDayImageFile();
    // Passing an error code picks the overload of `exists` that does not throw. A path that cannot
    // be examined answers false and ends in the same log line as a missing picture.
    std::error_code error;
    if (!file || !std::filesystem::exists(std::filesystem::path(file->toUtf8()), error)) {
        KAV_LOG_INFO(u"onShareVODTextOnImagePressed: verse of day image file not found");
        return;
    }
    ShareRequest request;
    request.items = {*file};
    request.action = MediaShareTypes::singleImageVideo;
    presentShareSheet(request);
}

void ContentTabViewController::shareMedia_mediaToShare_action(const std::vector<String>& mediaToShare,
                                                              MediaShareTypes action) {
    ShareRequest request;
    request.items = mediaToShare;
    request.action = action;
    // Audio alone sets the flag; for each other action it is false.
    request.excludesFacebook = action == MediaShareTypes::audio;
    presentShareSheet(request);
}

void ContentTabViewController::presentShareSheet(const ShareRequest& request) { ShareSheetBridge::present(request); }

String ContentTabViewController::downloadSizeText(std::int64_t kilobytes) {
    // `showDownloadAlert` passes 0 when it has no file information, so an unknown size gives an
    // empty text rather than "0 KB".
    if (kilobytes <= 0) return u"";
    UErrorCode status = U_ZERO_ERROR;
    // The default locale picks the digits and the grouping: 12345 becomes "12,345 KB" in US
    // English and "12.345 KB" in German.
    const icu::UnicodeString digits = icu::number::NumberFormatter::withLocale(icu::Locale::getDefault())
                                          .formatInt(kilobytes, status)
                                          .toString(status);
    // ICU reports failure through `status` and does nothing more once it holds an error, so one
    // check after both calls covers the formatting and the conversion to text.
    if (U_FAILURE(status)) return u"";
    // The length is passed along because an ICU string's buffer need not end in a zero.
    return String(reinterpret_cast<const char16_t*>(digits.getBuffer()), static_cast<std::size_t>(digits.length())) +
           u" KB";
}

void ContentTabViewController::showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item,
                                                 const String& sourcePath, const String& outputFileName,
                                                 const std::shared_ptr<AudioInfo>& audioInfo,
                                                 const std::shared_ptr<BookCollection>& bookCollection,
                                                 const std::shared_ptr<rizezivor::Reference>& reference,
                                                 MediaShareTypes action) {
    const auto& fileInfo = audioInfo ? audioInfo->getAudioFileInfo() : nullptr;
    const auto& vod = Contents::sharedInstance()->getLastVod();
    // The book number is read while the prompt is built and captured by value, so a verse of the
    // day that changes before the answer does not alter the request. Without a verse of the day it
    // is 1.
    const std::int64_t bookNumber = vod ? vod->bookNumber : 1;
    auto content = std::make_shared<DownloadAlertViewController>();
    content->fileSize = downloadSizeText(fileInfo ? fileInfo->getAudioFileSizeKb() : 0);
    auto alert = std::make_shared<platform::AlertController>();
    alert->message = content->fileSize;
    alert->actions.push_back({rizezivor->getNoString(), platform::AlertController::ActionStyle::Cancel, {}});
    // The Yes action holds the page weakly: an open prompt does not keep the page alive, and a Yes
    // after the page has gone does nothing.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back(
        {rizezivor->getYesString(), platform::AlertController::ActionStyle::Default,
         [weak, content, item, sourcePath, outputFileName, audioInfo, bookCollection, bookNumber, reference, action] {
             auto page = std::dynamic_pointer_cast<ContentTabViewController>(weak.lock());
             if (!page) return;
             if (content->autoDownloadSwitch) {
                 DownloadManager::sharedInstance().setDownloadModeOption_test(Constants::DM_AUTOMATIC, false);
             }
             AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
             // The media manager is shared, so it is given this page's reading screen just before
             // the work starts, replacing whatever an earlier use left there.
             maker.rizezivorPageDelegate = page->reader();
             maker.downloadAndShareAudio(item, sourcePath, outputFileName, audioInfo, bookCollection, bookNumber,
                                         reference, page.get(), action);
         }});
    present(alert, true);
}

}  // namespace app
