#pragma once

#include "common/text/String.h"

namespace common {

/// The hidden-mode codes that the common library knows. Listing a code in an app definition
/// switches its mode on for that project (see AppDefinition::hasKey). The codes are secrets
/// of the publishing side: their values come from the build settings, not from the sources,
/// and are never logged or shown.
class Keys {
public:
    Keys() = default;

    static const String DEVELOPER;
    static const String OUTPUT_DECRYPTED_APPDEF;
    static const String OUTPUT_LEAVE_PROPERTIES;
    static const String DEBUG_WEB;
    static const String WARN_MISSING_THUMBNAIL;
    static const String PRESENTATION_MODE;
    static const String SLIDESHOW_LEAVE_FILES;
    static const String SLIDESHOW_VERBOSE;
    static const String SLIDESHOW_SAVE_TEMPS;
    static const String EXE_DLG_SHOW_CMD;
    static const String PWA_DEVELOPER;
    static const String MIWEN_PWA;
    static const String ZUDURE_DEVELOPER;
    static const String ZUZUZO_VODIR_TIMERS;
    static const String OUTPUT_DICTIONARY_HTML;
    static const String QUILLPRESS_SETTINGS;
    static const String AERO_AUDIO_SYNC;
    static const String MATOMO_ANALYTICS;
};

} // namespace common
