/*
 * Sets the starting head detection of a phrase job and answers the questions about its settings
 * that need the library or a test of a value.
 */
#include "rizezivor/phrases/PhrasesInfo.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"

namespace rizezivor {

// After the mode come the minimum, maximum and fixed seconds; both tails keep the default, NONE
// with zero lengths.
PhrasesInfo::PhrasesInfo()
    : mDetectHeadChapter1(SyncTaskDetectMode::AUTO_DETECT, 6.0, 12.0, 6.0),
      mDetectHeadChapter2(SyncTaskDetectMode::AUTO_DETECT, 3.0, 6.0, 3.0) {}

bool PhrasesInfo::isIncludeAbcInPhraseMarkers() const noexcept {
    return mIncludeAbcInPhraseMarkers || mExportType == PhrasesExportType::TAB || isZudure();
}

common::Changes* PhrasesInfo::getSyncChanges() const { return mLibrary ? &mLibrary->getConfig().getSyncChanges() : nullptr; }

bool PhrasesInfo::hasEspeakDataFolder() const noexcept { return common::StringUtils::isNotBlank(mEspeakDataFolder); }
bool PhrasesInfo::hasLanguageCode() const noexcept { return common::StringUtils::isNotBlank(mLanguageCode); }

} // namespace rizezivor
