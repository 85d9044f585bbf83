#pragma once

#include "common/config/TranslationMappings.h"
#include "common/parser/xlsx/XlsxRow.h"
#include "common/text/String.h"

namespace common {

/// Reads a translation workbook (the layout TranslationMappingsXlsxWriter writes, from any
/// spreadsheet program) into a table of interface strings, merging: it adds and overwrites
/// texts and languages, and never removes one.
///
/// The first sheet is read. Its first row with content is the header: column A is passed
/// over, the language codes stand in B, C, ... up to the first blank one. Each further row
/// gives a string id in column A and its texts under the languages; blank ids and blank
/// texts are passed over. Texts are trimmed.
class TranslationMappingsXlsxReader {
public:
    TranslationMappingsXlsxReader() = default;

    /// True when the workbook was read (also when it held nothing); false, leaving the
    /// mappings unchanged, when it cannot be read whole (the reason goes to the log) or has
    /// no sheet.
    static bool readFromFile(TranslationMappings& mappings, const String& path);
    /// The trimmed texts of the header row from column B up to the first blank one.
    static StringList readLanguageCodes(const XlsxRow& header);
};

} // namespace common
