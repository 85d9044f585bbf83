#pragma once

#include "common/text/String.h"

#include <array>
#include <string_view>

namespace common {

/// The languages in which a Google Play store listing can be written, with lookups between
/// a listing language code, its display name and its writing direction. Codes and display
/// names are matched ignoring letter case; the first matching row decides.
class GooglePlayLanguages {
public:
    static constexpr int CODE_INDEX = 0;
    static constexpr int DISPLAY_NAME_INDEX = 1;
    static constexpr int DIRECTION_INDEX = 2;
    static constexpr std::u16string_view DIRECTION_LTR = u"LTR";
    static constexpr std::u16string_view DIRECTION_RTL = u"RTL";

    /// Code, display name ("English name - code") and direction.
    using Row = std::array<std::u16string_view, 3>;

    static constexpr std::array<Row, 86> LANGUAGES = {{
        {u"af", u"Afrikaans - af", DIRECTION_LTR},
        {u"sq", u"Albanian - sq", DIRECTION_LTR},
        {u"am", u"Amharic - am", DIRECTION_LTR},
        {u"ar", u"Arabic - ar", DIRECTION_RTL},
        {u"hy-AM", u"Armenian - hy-AM", DIRECTION_LTR},
        {u"az-AZ", u"Azerbaijani - az-AZ", DIRECTION_LTR},
        {u"bn-BD", u"Bangla - bn-BD", DIRECTION_LTR},
        {u"eu-ES", u"Basque - eu-ES", DIRECTION_LTR},
        {u"be", u"Belarusian - be", DIRECTION_LTR},
        {u"bg", u"Bulgarian - bg", DIRECTION_LTR},
        {u"my-MM", u"Burmese - my-MM", DIRECTION_LTR},
        {u"ca", u"Catalan - ca", DIRECTION_LTR},
        {u"zh-HK", u"Chinese (Hong Kong) - zh-HK", DIRECTION_LTR},
        {u"zh-CN", u"Chinese (Simplified) - zh-CN", DIRECTION_LTR},
        {u"zh-TW", u"Chinese (Traditional) - zh-TW", DIRECTION_LTR},
        {u"hr", u"Croatian - hr", DIRECTION_LTR},
        {u"cs-CZ", u"Czech - cs-CZ", DIRECTION_LTR},
        {u"da-DK", u"Danish - da-DK", DIRECTION_LTR},
        {u"nl-NL", u"Dutch - nl-NL", DIRECTION_LTR},
        {u"en-IN", u"English - en-IN", DIRECTION_LTR},
        {u"en-SG", u"English - en-SG", DIRECTION_LTR},
        {u"en-ZA", u"English - en-ZA", DIRECTION_LTR},
        {u"en-AU", u"English (Australia) - en-AU", DIRECTION_LTR},
        {u"en-CA", u"English (Canada) - en-CA", DIRECTION_LTR},
        {u"en-GB", u"English (United Kingdom) - en-GB", DIRECTION_LTR},
        {u"en-US", u"English (United States) - en-US", DIRECTION_LTR},
        {u"et", u"Estonian - et", DIRECTION_LTR},
        {u"fil", u"Filipino - fil", DIRECTION_LTR},
        {u"fi-FI", u"Finnish - fi-FI", DIRECTION_LTR},
        {u"fr-CA", u"French (Canada) - fr-CA", DIRECTION_LTR},
        {u"fr-FR", u"French (France) - fr-FR", DIRECTION_LTR},
        {u"gl-ES", u"Galician - gl-ES", DIRECTION_LTR},
        {u"ka-GE", u"Georgian - ka-GE", DIRECTION_LTR},
        {u"de-DE", u"German - de-DE", DIRECTION_LTR},
        {u"el-GR", u"Greek - el-GR", DIRECTION_LTR},
        {u"gu", u"Gujarati - gu", DIRECTION_LTR},
        {u"iw-IL", u"Hebrew - iw-IL", DIRECTION_RTL},
        {u"hi-IN", u"Hindi - hi-IN", DIRECTION_LTR},
        {u"hu-HU", u"Hungarian - hu-HU", DIRECTION_LTR},
        {u"is-IS", u"Icelandic - is-IS", DIRECTION_LTR},
        {u"id", u"Indonesian - id", DIRECTION_LTR},
        {u"it-IT", u"Italian - it-IT", DIRECTION_LTR},
        {u"ja-JP", u"Japanese - ja-JP", DIRECTION_LTR},
        {u"kn-IN", u"Kannada - kn-IN", DIRECTION_LTR},
        {u"kk", u"Kazakh - kk", DIRECTION_LTR},
        {u"km-KH", u"Khmer - km-KH", DIRECTION_LTR},
        {u"ko-KR", u"Korean - ko-KR", DIRECTION_LTR},
        {u"ky-KG", u"Kyrgyz - ky-KG", DIRECTION_LTR},
        {u"lo-LA", u"Lao - lo-LA", DIRECTION_LTR},
        {u"lv", u"Latvian - lv", DIRECTION_LTR},
        {u"lt", u"Lithuanian - lt", DIRECTION_LTR},
        {u"mk-MK", u"Macedonian - mk-MK", DIRECTION_LTR},
        {u"ms", u"Malay - ms", DIRECTION_LTR},
        {u"ml-IN", u"Malayalam - ml-IN", DIRECTION_LTR},
        {u"mr-IN", u"Marathi - mr-IN", DIRECTION_LTR},
        {u"mn-MN", u"Mongolian - mn-MN", DIRECTION_LTR},
        {u"ne-NP", u"Nepali - ne-NP", DIRECTION_LTR},
        {u"no-NO", u"Norwegian - no-NO", DIRECTION_LTR},
        {u"fa", u"Persian - fa", DIRECTION_RTL},
        {u"fa-AE", u"Persian - fa-AE", DIRECTION_RTL},
        {u"fa-AF", u"Persian - fa-AF", DIRECTION_RTL},
        {u"fa-IR", u"Persian - fa-IR", DIRECTION_RTL},
        {u"pl-PL", u"Polish - pl-PL", DIRECTION_LTR},
        {u"pt-BR", u"Portuguese (Brazil) - pt-BR", DIRECTION_LTR},
        {u"pt-PT", u"Portuguese (Portugal) - pt-PT", DIRECTION_LTR},
        {u"pa", u"Punjabi - pa", DIRECTION_LTR},
        {u"ro", u"Romanian - ro", DIRECTION_LTR},
        {u"rm", u"Romansh - rm", DIRECTION_LTR},
        {u"ru-RU", u"Russian - ru-RU", DIRECTION_LTR},
        {u"sr", u"Serbian - sr", DIRECTION_LTR},
        {u"si-LK", u"Sinhala - si-LK", DIRECTION_LTR},
        {u"sk", u"Slovak - sk", DIRECTION_LTR},
        {u"sl", u"Slovenian - sl", DIRECTION_LTR},
        {u"es-419", u"Spanish (Latin America) - es-419", DIRECTION_LTR},
        {u"es-ES", u"Spanish (Spain) - es-ES", DIRECTION_LTR},
        {u"es-US", u"Spanish (United States) - es-US", DIRECTION_LTR},
        {u"sw", u"Swahili - sw", DIRECTION_LTR},
        {u"sv-SE", u"Swedish - sv-SE", DIRECTION_LTR},
        {u"ta-IN", u"Tamil - ta-IN", DIRECTION_LTR},
        {u"te-IN", u"Telugu - te-IN", DIRECTION_LTR},
        {u"th", u"Thai - th", DIRECTION_LTR},
        {u"tr-TR", u"Turkish - tr-TR", DIRECTION_LTR},
        {u"uk", u"Ukrainian - uk", DIRECTION_LTR},
        {u"ur", u"Urdu - ur", DIRECTION_RTL},
        {u"vi", u"Vietnamese - vi", DIRECTION_LTR},
        {u"zu", u"Zulu - zu", DIRECTION_LTR},
    }};

    /// The display name of the code's row; null when no row has the code.
    static String getDisplayNameFromCode(const String& code);
    /// The display name without the code and its hyphens, as in "English (United States)";
    /// null when no row has the code.
    static String getShortDisplayNameFromCode(const String& code);
    /// The code of the row with that whole display name; null when no row has it.
    static String getCodeFromDisplayName(const String& displayName);
    /// The direction of the code's row; "LTR" for null and for a code that no row has.
    static String getDirectionFromCode(const String& code);
    static bool isRightToLeft(const String& code);

private:
    /// The first row whose column equals the text ignoring letter case; null when none does.
    static const Row* findRow(int column, const String& text);
};

} // namespace common
