// The question before the chapter audio of a share is downloaded.
#include "pages/RizezivorPageViewController.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "sharing/AudioVideoFileManager.h"
#include "common/config/CommonStringId.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "platform/ui/AlertController.h"

namespace app {

void RizezivorPageViewController::showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String&,
                                                    const common::String& outputFileName,
                                                    const std::shared_ptr<AudioInfo>& audioInfo,
                                                    const std::shared_ptr<BookCollection>& bookCollection,
                                                    const std::shared_ptr<rizezivor::Reference>& reference,
                                                    MediaShareTypes action) {
    if (!item || !audioInfo || !reference) return;
    auto ctx = Vedodurod::sharedInstance();
    const bool loaded = ctx && ctx->getLibrary();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = loaded ? ctx->getAudioDownloadTitleString() : common::String(u"Download audio");
    alert->message = loaded ? ctx->getAudioDownloadConfirmString() : common::String(u"");
    const auto& file = audioInfo->getAudioFileInfo();
    if (const std::int64_t kilobytes = file ? file->getAudioFileSizeKb() : 0; kilobytes > 0) {
        alert->message += u"\n\n" + common::StringUtils::getFileSizeAsStringInKb(kilobytes * 1024);
    }
    alert->toggle = platform::AlertController::Switch{
        loaded ? ctx->getString(common::CommonStringId::AUDIO_DOWNLOAD_AUTO) : common::String(u"Download automatically"),
        false};
    alert->actions.push_back({loaded ? ctx->getNoString() : common::String(u"No"),
                              platform::AlertController::ActionStyle::Cancel, {}});
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    std::weak_ptr<platform::AlertController> weakAlert = alert;
    SelectionMedia selection;
    selection.collection = bookCollection;
    selection.reference = *reference;
    selection.audio = audioInfo;
    selection.action = action;
    selection.clipExtension = outputFileName;
    alert->actions.push_back({loaded ? ctx->getYesString() : common::String(u"Yes"),
                              platform::AlertController::ActionStyle::Default, [weak, weakAlert, item, selection] {
                                  auto page = std::dynamic_pointer_cast<RizezivorPageViewController>(weak.lock());
                                  if (!page) return;
                                  if (auto shown = weakAlert.lock(); shown && shown->toggle && shown->toggle->on) {
                                      DownloadManager::sharedInstance().setDownloadModeOption_test(Constants::DM_AUTOMATIC,
                                                                                                   false);
                                  }
                                  AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
                                  if (auto reader = page->reader()) maker.rizezivorPageDelegate = reader;
                                  maker.downloadThenShare(item, selection,
                                                          std::dynamic_pointer_cast<AudioVideoFileManagerDelegate>(page));
                              }});
    present(alert, true);
}

}  // namespace app
