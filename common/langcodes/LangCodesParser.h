#pragma once

#include "common/langcodes/LangCodes.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// Fills a language code list from the lines of the ISO 639-3 code table (tab-separated:
/// Id, Part2B, Part2T, Part1, Scope, Language_Type, Ref_Name, Comment).
class LangCodesParser {
public:
    LangCodesParser() = default;

    const std::shared_ptr<LangCodes>& getLangCodes() const { return mLangCodes; }
    void setLangCodes(std::shared_ptr<LangCodes> langCodes) { mLangCodes = std::move(langCodes); }

    /// Empties the list and adds one entry per table row, in line order. Lines that are not
    /// rows (the header, blank lines, anything else) are skipped. The name is kept up to its
    /// first character that is not a word character, comma or white space. A
    /// NullPointerException when no list is set.
    void readFromLines(const StringList& lines);

private:
    std::shared_ptr<LangCodes> mLangCodes;
};

} // namespace common
