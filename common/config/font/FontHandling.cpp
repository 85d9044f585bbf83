/*
 * Decides from a fixed set of script names whether text in a Unicode script is likely to need
 * GeckoView.
 */
#include "common/config/font/FontHandling.h"

namespace common {

const std::unordered_set<String> FontHandling::SCRIPTS_LIKELY_TO_NEED_GECKOVIEW = {
    u"ARABIC",   u"SYRIAC",   u"THAANA",    u"NKO",       u"MANDAIC",  u"DEVANAGARI", u"BENGALI",
    u"GURMUKHI", u"GUJARATI", u"ORIYA",     u"TAMIL",     u"TELUGU",   u"KANNADA",    u"MALAYALAM",
    u"SINHALA",  u"THAI",     u"LAO",       u"TIBETAN",   u"MYANMAR",  u"KHMER",      u"MONGOLIAN",
    u"BUGINESE", u"BALINESE", u"SUNDANESE", u"BATAK",     u"LEPCHA",   u"TAI_THAM",   u"JAVANESE",
    u"CHAM",     u"TAI_VIET", u"MEETEI_MAYEK",
};

bool FontHandling::isGeckoViewLikelyNeededForScript(UScriptCode script) {
    if (script == USCRIPT_INVALID_CODE) return false;
    const char* longName = uscript_getName(script);
    if (longName == nullptr) return false;
    // ICU returns mixed-case long names, so "Tai_Tham" becomes "TAI_THAM" before the exact lookup;
    // an entry in the set that is not upper case would not be found.
    const String name = String::fromUtf8(longName).toUpperCase();
    return SCRIPTS_LIKELY_TO_NEED_GECKOVIEW.count(name) > 0;
}

} // namespace common
