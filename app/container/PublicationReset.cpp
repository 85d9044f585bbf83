#include "container/PublicationReset.h"

#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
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

    // One synchronize after the survivor is back: the stored file goes from the old preferences
    // straight to the one kept id, never through an empty state that loses it.
    defaults.removeAll();
    if (keptId) defaults.set(idKey, platform::Value(*keptId));
    defaults.synchronize();

    if (resetSharedObjects) resetSharedObjects();
    ContainerAppSupport::sharedInstance().setNeedReset(false);
}

}  // namespace app
