#include "common/appdef/Keys.h"

#include "kav/BuildSettings.h"

namespace common {

using namespace kav::settings;

const String Keys::DEVELOPER{kKeyDeveloper};
const String Keys::OUTPUT_DECRYPTED_APPDEF{kKeyOutputDecryptedAppdef};
const String Keys::OUTPUT_LEAVE_PROPERTIES{kKeyOutputLeaveProperties};
const String Keys::DEBUG_WEB{kKeyDebugWeb};
const String Keys::WARN_MISSING_THUMBNAIL{kKeyWarnMissingThumbnail};
const String Keys::PRESENTATION_MODE{kKeyPresentationMode};
const String Keys::SLIDESHOW_LEAVE_FILES{kKeySlideshowLeaveFiles};
const String Keys::SLIDESHOW_VERBOSE{kKeySlideshowVerbose};
const String Keys::SLIDESHOW_SAVE_TEMPS{kKeySlideshowSaveTemps};
const String Keys::EXE_DLG_SHOW_CMD{kKeyExeDlgShowCmd};
const String Keys::PWA_DEVELOPER{kKeyPwaDeveloper};
const String Keys::MIWEN_PWA{kKeyMiwenPwa};
const String Keys::ZUDURE_DEVELOPER{kKeyZudureDeveloper};
const String Keys::ZUZUZO_VODIR_TIMERS{kKeyZuzuzoVodirTimers};
const String Keys::OUTPUT_DICTIONARY_HTML{kKeyOutputDictionaryHtml};
const String Keys::QUILLPRESS_SETTINGS{kKeyQuillpressSettings};
const String Keys::AERO_AUDIO_SYNC{kKeyAeroAudioSync};
const String Keys::MATOMO_ANALYTICS{kKeyMatomoAnalytics};

} // namespace common
