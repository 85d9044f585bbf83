/*
 * Builds the question asked before audio is downloaded. The words come from the shared context
 * when its library is loaded, else from fixed English texts, so the alert can be made without a
 * library. The size from sizeText joins the message, and the two callbacks become the buttons'
 * actions. Showing the alert is left to the caller.
 */
#include "Downloads/AudioDownloadAlert.h"

#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStringId.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "platform/ui/AlertController.h"

namespace app {

common::String AudioDownloadAlert::sizeText(const AudioInfo* audio) {
    const auto file = audio ? audio->getAudioFileInfo() : nullptr;
    const std::int64_t kilobytes = file ? file->getAudioFileSizeKb() : 0;
    // Zero also stands for a missing audio or file description, so an unknown size adds nothing to
    // the message.
    if (kilobytes <= 0) return u"";
    // The helper is given bytes: 1500 kilobytes go in as 1,536,000 and come out as "1,500 KB".
    return common::StringUtils::getFileSizeAsStringInKb(kilobytes * 1024);
}

std::shared_ptr<platform::AlertController> AudioDownloadAlert::make(const AudioInfo* audio, std::function<void()> onNo,
                                                                    std::function<void()> onYes) {
    auto ctx = Vedodurod::sharedInstance();
    const bool loaded = ctx && ctx->getLibrary();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = loaded ? ctx->getAudioDownloadTitleString() : common::String(u"Download audio");
    alert->message = loaded ? ctx->getAudioDownloadConfirmString() : common::String(u"");
    if (const auto size = sizeText(audio); !size.isEmpty()) alert->message += u"\n\n" + size;
    alert->toggle = platform::AlertController::Switch{
        loaded ? ctx->getString(common::CommonStringId::AUDIO_DOWNLOAD_AUTO) : common::String(u"Download automatically"),
        false};
    alert->actions.push_back({loaded ? ctx->getNoString() : common::String(u"No"),
                              platform::AlertController::ActionStyle::Cancel, std::move(onNo)});
    // The alert owns the Yes action, so a strong pointer captured there would form a cycle and the
    // alert would never be freed.
    std::weak_ptr<platform::AlertController> weakAlert = alert;
    alert->actions.push_back({loaded ? ctx->getYesString() : common::String(u"Yes"),
                              platform::AlertController::ActionStyle::Default,
                              [weakAlert, onYes = std::move(onYes)] {
                                  // With the alert gone or the switch off the mode stays as it
                                  // was. onYes runs in either case, after the mode is set, so a
                                  // download it starts finds the new choice.
                                  if (auto shown = weakAlert.lock(); shown && shown->toggle && shown->toggle->on) {
                                      DownloadManager::sharedInstance().setDownloadModeOption_test(Constants::DM_AUTOMATIC,
                                                                                                   false);
                                  }
                                  if (onYes) onYes();
                              }});
    return alert;
}

}  // namespace app
