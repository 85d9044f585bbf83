#include "container/PublicationReset.h"

#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/SupportFolders.h"

#include "common/settings/CommonPrefs.h"
#include "platform/ui/ScheduledNotifications.h"

#include <filesystem>

namespace app {
namespace {

/// What the previous publication scheduled is its own: a verse, reminder or plan reminder of it
/// that fired later would open the next publication. The scheduler drops its requests from its
/// store (also those another program over the data folder added); without one the store goes.
/// The two lists the requests were made from go with them, so the next publication's lists
/// start afresh instead of continuing the old ones, and a tap finds no old verse.
void dropScheduledNotifications() {
    const auto folder = getSupportSubdirectoryUrl(Constants::NotificationsDirectory);
    auto* scheduler = platform::ScheduledNotifications::current();
    if (scheduler) scheduler->removeAllPending();
    if (!folder) return;
    std::error_code ec;
    if (!scheduler) std::filesystem::remove(*folder / Constants::PendingNotificationsFile.toUtf8(), ec);
    for (const common::String* file : {&Constants::VerseNotificationsFile, &Constants::ReminderNotificationsFile}) {
        std::filesystem::remove(*folder / file->toUtf8(), ec);
    }
}

}  // namespace

void PublicationReset::run(platform::UserDefaults& defaults, const ResetSharedObjects& resetSharedObjects) {
    const common::String& idKey = common::CommonPrefs::PREF_REGISTERED_USER_ID;
    std::optional<common::String> keptId;
    if (auto value = defaults.get(idKey)) {
        if (auto text = value->text(); text && !text->isNull() && !text->isEmpty()) keptId = *text;
    }

    for (const common::String* folder :
         {&Constants::AudioDirectory, &Constants::VideoDirectory, &Constants::AnnotationsDirectory,
          &Constants::HistoryDirectory, &Constants::DataDirectory, &Constants::VideoShareDirectory,
          &Constants::AudioShareDirectory, &Constants::VerseOfDayDirectory, &Constants::WebServerDirectory,
          &Constants::YouVersionBiblesDirectory}) {
        removeDirectory(*folder);
    }
    dropScheduledNotifications();
    // This program's own share folders, when another program over the data folder had the plain ones.
    if (const auto dataFolder = getSupportSubdirectoryUrl(u"")) {
        for (const common::String* folder :
             {&Constants::VideoShareDirectory, &Constants::AudioShareDirectory, &Constants::ImagesDirectory}) {
            const common::String own = ProgramSlot::ownName(*dataFolder, *folder);
            if (own != *folder) removeDirectory(own);
        }
    }

    // One synchronize after the survivor is back: the stored file goes from the old preferences
    // straight to the one kept id, never through an empty state that loses it.
    defaults.removeAll();
    if (keptId) defaults.set(idKey, platform::Value(*keptId));
    defaults.synchronize();

    if (resetSharedObjects) resetSharedObjects();
    ContainerAppSupport::sharedInstance().setNeedReset(false);
    ContainerAppSupport::sharedInstance().notePublicationReset();
}

}  // namespace app
