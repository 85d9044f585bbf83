#pragma once

#include "common/text/String.h"

#include <array>
#include <cstdint>
#include <unordered_map>

namespace rizezivor {

/// Fixed facts about the YouVersion platform: its addresses (hosts are build settings), the
/// publishers whose Bibles it licenses, the Bible ids left out of the Bible chooser, language
/// names shown instead of the platform's, and the administrator credentials, stored only
/// enciphered (build settings; the repository holds placeholders). Never log the credentials.
/// Static and immutable: any thread.
class YouVersionPlatform {
public:
    /// Language code to name; a null value counts as empty.
    using LanguageNames = std::unordered_map<common::String, common::String>;

    struct License {
        std::int32_t id;
        const char16_t* publisher;
        const char16_t* biblesTitle;
        bool downloadable;
    };

    static const common::String YOUVERSION_PLATFORM_API;
    static const common::String YOUVERSION_PLATFORM_WEBSITE;
    static const common::String YOUVERSION_PLATFORM_APPS_WEBSITE;
    static const common::String YOUVERSION_PLATFORM_LICENSING_WEBSITE;
    static const common::String YOUVERSION_PLATFORM_CATALOGUE_WEBSITE;
    inline static const common::String LOG_PLATFORM{u"Wk-Platform"};

    static constexpr std::int32_t LICENSE_BIBLICA = 2;
    static constexpr std::int32_t LICENSE_LOCKMAN = 3;
    static constexpr std::int32_t LICENSE_BROADSHEET = 4;
    static constexpr std::int32_t LICENSE_MISSION_ASSIST = 5;
    static constexpr std::int32_t LICENSE_KAV = 6;
    static constexpr std::int32_t LICENSE_TOLVERA = 7;
    static constexpr std::int32_t LICENSE_BIBLION = 38;
    static constexpr std::int32_t LICENSE_HAWAII_PIDGIN = 39;
    static const std::array<License, 8> LICENSE_INFO;
    static constexpr std::array<std::int32_t, 1> OMITTED_BIBLE_IDS{1849};

    /// The stored enciphered texts (base64); empty in a build without a deployment's values.
    static common::String getEncryptedAdminAppKey();
    static common::String getEncryptedAdminDeveloperId();
    static common::String getEncryptedAdminClientSecret();

    /// The Bibles title of the first row of the licence; empty when none.
    static common::String getLicenseBiblesTitle(std::int32_t licenseId);
    /// True for 0; else the first row's flag; false when none.
    static bool canDownloadBibleInBuilder(std::int32_t licenseId);
    static bool isOmittedBibleId(std::int32_t bibleId);

    /// The name shown for a platform name (letter case ignored); the name itself when none.
    static common::String getEnglishLanguageNameOverride(const common::String& name);
    static common::String getLocalizedLanguageNameOverride(const common::String& name);

    /// The map's entry for a non-blank code (a null entry as empty); empty otherwise.
    static common::String getDisplayNameForCode(const LanguageNames* names, const common::String& code);
    /// The name under the code, else the second code, else "en", through the localized
    /// overrides; the code itself when still blank.
    static common::String getLocalizedLanguageName(const LanguageNames* names, const common::String& code,
                                                   const common::String& secondCode);
    static common::String getLocalizedLanguageName(const LanguageNames* names, const common::String& code);
    /// The "en" entry through the English overrides; empty without one.
    static common::String getEnglishLanguageName(const LanguageNames* names, const common::String& code);
};

} // namespace rizezivor
