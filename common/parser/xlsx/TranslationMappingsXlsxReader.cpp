/*
 * Merges the first sheet of a workbook into the mappings. The whole file is parsed before the
 * first change, so a failed read touches nothing. The header row then fixes the language codes,
 * and their order decides which column of each later row belongs to which language.
 */
#include "common/parser/xlsx/TranslationMappingsXlsxReader.h"

#include "common/lang/Log.h"
#include "common/parser/xlsx/XlsxFileParser.h"
#include "common/text/StringUtils.h"

#include <cstddef>

namespace common {

bool TranslationMappingsXlsxReader::readFromFile(TranslationMappings& mappings, const String& path) {
    XlsxFileParser parser;
    if (!parser.parseFile(path)) {
        KAV_LOG_ERROR(u"Unable to read the translation workbook " + path + u": " + parser.getErrorMessage());
        return false;
    }
    auto sheet = parser.getFirstSheet();
    if (!sheet) return false;
    const auto& rows = sheet->getRows();
    if (rows.empty()) return true;
    const StringList codes = readLanguageCodes(rows.front());
    for (const String& code : codes) {
        if (!mappings.getLanguages().hasTranslation(code)) mappings.addLanguage(code, code);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const String id = rows[i].getCell(1).trim();
        if (StringUtils::isBlank(id)) continue;
        for (std::size_t j = 0; j < codes.size(); ++j) {
            // The codes are read from column 2 on without gaps, so index j always belongs to
            // column j + 2: codes[0] to B, codes[1] to C.
            const String text = rows[i].getCell(static_cast<int32_t>(j) + 2).trim();
            if (StringUtils::isNotBlank(text)) mappings.addOrModifyTranslation(codes[j], id, text);
        }
    }
    return true;
}

StringList TranslationMappingsXlsxReader::readLanguageCodes(const XlsxRow& header) {
    StringList codes;
    for (int32_t column = 2;; ++column) {
        const String code = header.getCell(column).trim();
        if (StringUtils::isBlank(code)) break;
        codes.push_back(code);
    }
    return codes;
}

} // namespace common
