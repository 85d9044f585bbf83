#pragma once

#include "common/config/Translation.h"
#include "common/config/TranslationMappings.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// Reads a strings file, given as its lines, into a table of interface strings.
///
/// Lines starting with "#" are comments; "[Languages]" and "[Translations]" open the two
/// sections (reading starts in the languages section); "$" followed by an id selects the
/// string that the following lines give texts for. In the languages section "code: name"
/// lists a language. In the translations section "language: text" gives the current id's
/// text in that language, and any other non-blank line continues the last text given for
/// the current id. Texts and names may write characters as backslash, "u" and hex digits.
///
/// Reading only adds to the table; lines that fit nothing are skipped without notice.
class StringsParser {
public:
    StringsParser() = default;

    /// The table that reading fills (the same object, not a copy).
    void setMappings(std::shared_ptr<TranslationMappings> mappings) { mMappings = std::move(mappings); }
    const std::shared_ptr<TranslationMappings>& getMappings() const { return mMappings; }

    /// Reads the language names and the translations.
    void readFromLines(const StringList& lines) { parseLines(lines, true); }
    /// Reads only the language names, stopping at the translations section.
    void readLanguagesFromLines(const StringList& lines) { parseLines(lines, false); }
    void parseLines(const StringList& lines, bool readTranslations);

private:
    enum class Section { Languages, Translations };

    void readLanguageLine(const String& line);
    void readTranslationLine(const String& line, int colon);
    void readContinuationLine(const String& line);

    std::shared_ptr<TranslationMappings> mMappings;

    // The state of one reading.
    std::shared_ptr<TranslationMapping> mCurrentMapping;
    std::shared_ptr<Translation> mCurrentEntry;
};

} // namespace common
