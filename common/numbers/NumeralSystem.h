#pragma once

#include "common/lang/TextEnum.h"
#include "common/text/String.h"

namespace common {

/// The digit sets in which a publication can show its numbers. The text value is the form
/// used in the app definition file and offered in lists; NumeralUtils holds the digits.
class NumeralSystem : public TextEnum<NumeralSystem> {
    KAV_TEXT_ENUM(NumeralSystem)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"Default"},
        {"BENGALI", u"Bengali"},
        {"DEVANAGARI", u"Devanagari"},
        {"EASTERN_ARABIC", u"Arabic"},
        {"GUJARARTI", u"Gujararti"},
        {"GURMUKHI", u"Gurmukhi"},
        {"KANNADA", u"Kannada"},
        {"KHMER", u"Khmer"},
        {"LAO", u"Lao"},
        {"LIMBU", u"Limbu"},
        {"MALAYALAM", u"Malayalam"},
        {"MONGOLIAN", u"Mongolian"},
        {"MYANMAR", u"Myanmar"},
        {"NKO", u"N'Ko"},
        {"ORIYA", u"Oriya"},
        {"PERSIAN", u"Persian"},
        {"TAMIL", u"Tamil"},
        {"TELUGU", u"Telugu"},
        {"THAI", u"Thai"},
        {"TIBETAN", u"Tibetan"},
    };

    static const NumeralSystem DEFAULT;
    static const NumeralSystem BENGALI;
    static const NumeralSystem DEVANAGARI;
    static const NumeralSystem EASTERN_ARABIC;
    static const NumeralSystem GUJARARTI;
    static const NumeralSystem GURMUKHI;
    static const NumeralSystem KANNADA;
    static const NumeralSystem KHMER;
    static const NumeralSystem LAO;
    static const NumeralSystem LIMBU;
    static const NumeralSystem MALAYALAM;
    static const NumeralSystem MONGOLIAN;
    static const NumeralSystem MYANMAR;
    static const NumeralSystem NKO;
    static const NumeralSystem ORIYA;
    static const NumeralSystem PERSIAN;
    static const NumeralSystem TAMIL;
    static const NumeralSystem TELUGU;
    static const NumeralSystem THAI;
    static const NumeralSystem TIBETAN;

    /// The system whose text value equals the text exactly (letter case counts);
    /// DEFAULT for null and for a text that names no system.
    static NumeralSystem fromString(const String& text);

    /// The text values of all systems in declaration order, as a new list.
    static StringList getStringList();
};

inline constexpr NumeralSystem NumeralSystem::DEFAULT{0};
inline constexpr NumeralSystem NumeralSystem::BENGALI{1};
inline constexpr NumeralSystem NumeralSystem::DEVANAGARI{2};
inline constexpr NumeralSystem NumeralSystem::EASTERN_ARABIC{3};
inline constexpr NumeralSystem NumeralSystem::GUJARARTI{4};
inline constexpr NumeralSystem NumeralSystem::GURMUKHI{5};
inline constexpr NumeralSystem NumeralSystem::KANNADA{6};
inline constexpr NumeralSystem NumeralSystem::KHMER{7};
inline constexpr NumeralSystem NumeralSystem::LAO{8};
inline constexpr NumeralSystem NumeralSystem::LIMBU{9};
inline constexpr NumeralSystem NumeralSystem::MALAYALAM{10};
inline constexpr NumeralSystem NumeralSystem::MONGOLIAN{11};
inline constexpr NumeralSystem NumeralSystem::MYANMAR{12};
inline constexpr NumeralSystem NumeralSystem::NKO{13};
inline constexpr NumeralSystem NumeralSystem::ORIYA{14};
inline constexpr NumeralSystem NumeralSystem::PERSIAN{15};
inline constexpr NumeralSystem NumeralSystem::TAMIL{16};
inline constexpr NumeralSystem NumeralSystem::TELUGU{17};
inline constexpr NumeralSystem NumeralSystem::THAI{18};
inline constexpr NumeralSystem NumeralSystem::TIBETAN{19};

} // namespace common
