#include "container/PublicationReset.h"

#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "ApplicationCommon/ProgramSlot.h"
#include "ApplicationCommon/SupportFolders.h"

#include "common/settings/CommonPrefs.h"

namespace app {

void PublicationReset::run(platform::UserDefaults& defaults, const ResetSharedObjects& resetSharedObjects) {
    const common::String& idKey = common::CommonPrefs::PREF_REGISTERED_USER_ID;
    std::optional<common::String> keptId;
    if (auto value = defaults.get(idKey)) {
        if (auto text = value->text(); text && !text->isNull() && !text->isEmpty()) keptId = *text;
    }

    for (const common::String* folder :
         {&Constants::AudioDirectory, &Constants::VideoDirectory, &Constants::AnnotationsDirectory,
          &Constants::HistoryDirectory, &Constants::DataDirectory, &Constants::VideoShareDirectory,
          &Constants::AudioShareDirectory}) {
        removeDirectory(*folder);
    }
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
}

}  // namespace app
