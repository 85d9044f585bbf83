#pragma once

#include "common/text/String.h"
#include "common/writingsystem/SortMethodType.h"

namespace common {

/// How a writing system's alphabet sorts, as a language definition or the app definition
/// states it. It is data only: no comparison of this system applies it.
class SortMethod {
public:
    SortMethod() = default;

    SortMethodType getSortType() const noexcept { return mSortType; }
    void setSortType(SortMethodType type) noexcept { mSortType = type; }
    /// Collation rules in ICU syntax, for ICU_RULES; null until set.
    const String& getRules() const noexcept { return mRules; }
    void setRules(const String& rules) { mRules = rules; }
    /// The language whose order SAME_AS uses.
    const String& getSameAsLangCode() const noexcept { return mSameAsLangCode; }
    void setSameAsLangCode(const String& code) { mSameAsLangCode = code; }

    /// The simple lines themselves (callers append to them): one line per alphabet position,
    /// the letters sharing that position separated by single spaces.
    StringList& getSimpleLines() noexcept { return mSimpleLines; }
    const StringList& getSimpleLines() const noexcept { return mSimpleLines; }
    /// Replaces the lines by those of the text, split at CR LF, LF or CR; trailing empty lines
    /// are dropped, null gives no lines and the empty text one empty line.
    void setSimpleLines(const String& text);
    /// Every line followed by CR LF.
    String getSimpleLinesAsString() const;
    /// The 26 lines "A a" to "Z z", each followed by CR LF.
    static String getDefaultSimpleLinesAsString();

    /// The ICU rule text equivalent to the simple lines: a reset at the first letter, the
    /// letters of one line equal but for case (tertiary), each line after the one before
    /// (primary). "A a" and "B b" give "& A , a < B , b". Empty lines and the empty pieces
    /// of repeated spaces hold no letter and are left out, and rule syntax characters in a
    /// letter are quoted, so the text always compiles; fewer than two letters give the empty
    /// text (no tailoring).
    String buildRulesFromCustomSimpleLines() const;
    /// The same as buildRulesFromCustomSimpleLines.
    String getSimpleRules() const { return buildRulesFromCustomSimpleLines(); }

private:
    SortMethodType mSortType = SortMethodType::DEFAULT;
    String mRules;
    String mSameAsLangCode{u""};
    StringList mSimpleLines;
};

} // namespace common
