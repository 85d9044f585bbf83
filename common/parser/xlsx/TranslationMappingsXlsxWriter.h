#pragma once

#include "common/config/TranslationMappings.h"
#include "common/text/String.h"

#include <cstdint>
#include <string>

namespace common {

class ZipArchiveWriter;

/// Writes an app's interface strings into a new XLSX workbook for translators: one sheet,
/// "Translations", whose first row holds "String ID" and the language codes, and each further
/// row a string id and its text in each language. Every cell is an inline string; the
/// package has no shared-strings part.
class TranslationMappingsXlsxWriter {
public:
    TranslationMappingsXlsxWriter() = default;

    /// Writes every mapping into a workbook at the path, replacing a file already there. True
    /// when the whole file was written; false after a failure, which goes to the log, and
    /// which leaves the path as it was.
    static bool writeToFile(const TranslationMappings& mappings, const String& path);

    /// The worksheet part, as UTF-8: the header row, then one row per mapping with one cell
    /// per column (an empty cell for a missing text).
    static std::string getSheetXml(const TranslationMappings& mappings, const StringList& languageCodes);
    /// Appends one inline-string cell with its reference (such as "B2") to the buffer.
    static void appendCell(String& buffer, int32_t row, int32_t column, const String& text);
    /// The letters of a 1-based column number ("A" 1, "Z" 26, "AA" 27); "" for 0 or less.
    static String columnLetter(int32_t column);
    /// The text as XML element content: & < > " ' become references, and the characters that
    /// XML 1.0 cannot hold (control characters other than tab, LF and CR, U+FFFE, U+FFFF) are
    /// left out, so that the workbook stays well-formed. "" for null.
    static String xmlEscape(const String& text);

    static std::string getContentTypesXml();
    static std::string getRelsXml();
    static std::string getWorkbookXml();
    static std::string getWorkbookRelsXml();
    static std::string getStylesXml();

    /// Adds one entry with its bytes to the archive.
    static void writeZipEntry(ZipArchiveWriter& writer, const String& entryName, std::string bytes);
};

} // namespace common
