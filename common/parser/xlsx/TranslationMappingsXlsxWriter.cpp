/*
 * Builds a workbook as six XML parts in memory and puts them into a ZIP archive. The parts refer
 * to each other by name and id: the package relationships lead to the workbook, and the workbook's
 * sheet leads through its own relationships to the worksheet. A path or id changed in one part
 * must therefore be changed in the others and in writeToFile. Only the worksheet depends on the
 * mappings; the other parts are fixed text.
 */
#include "common/parser/xlsx/TranslationMappingsXlsxWriter.h"

#include "common/lang/Log.h"
#include "common/parser/xlsx/ZipArchiveWriter.h"

#include <exception>

namespace common {

namespace {

// XML allows this declaration only at the very start of a document, so each part begins with it.
constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";
// Used in two ways: as the namespace of the r prefix in the workbook, and as the stem of
// relationship types, which append a slash and a word such as worksheet.
constexpr char kDocumentRelationships[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

/// XML 1.0 allows tab, LF, CR and every other character from U+0020 on, except U+FFFE and
/// U+FFFF. (Unpaired surrogates become U+FFFD when the text is encoded.)
bool isXmlCharacter(char16_t c) {
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    return c != 0xFFFE && c != 0xFFFF;
}

} // namespace

bool TranslationMappingsXlsxWriter::writeToFile(const TranslationMappings& mappings, const String& path) {
    try {
        ZipArchiveWriter writer(path);
        const StringList codes = mappings.getLanguageCodes();
        writeZipEntry(writer, String(u"[Content_Types].xml"), getContentTypesXml());
        writeZipEntry(writer, String(u"_rels/.rels"), getRelsXml());
        writeZipEntry(writer, String(u"xl/workbook.xml"), getWorkbookXml());
        writeZipEntry(writer, String(u"xl/_rels/workbook.xml.rels"), getWorkbookRelsXml());
        writeZipEntry(writer, String(u"xl/styles.xml"), getStylesXml());
        writeZipEntry(writer, String(u"xl/worksheets/sheet1.xml"), getSheetXml(mappings, codes));
        // Committing comes last, so an exception while a part is built or added skips it and ends
        // in the log with false.
        writer.commit();
        return true;
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(u"Unable to write the translation workbook " + path + u": " + String::fromUtf8(error.what()));
    }
    return false;
}

std::string TranslationMappingsXlsxWriter::getSheetXml(const TranslationMappings& mappings,
                                                       const StringList& languageCodes) {
    String xml = String::fromUtf8(kDeclaration);
    xml.append(u"<worksheet xmlns=\"").append(String::fromUtf8(kMainNamespace)).append(u"\"><sheetData>");
    xml.append(u"<row r=\"1\">");
    appendCell(xml, 1, 1, String(u"String ID"));
    int32_t column = 2;
    for (const String& code : languageCodes) appendCell(xml, 1, column++, code);
    xml.append(u"</row>");
    int32_t row = 2;
    for (const auto& mapping : mappings) {
        xml.append(u"<row r=\"").appendNumber(row).append(u"\">");
        appendCell(xml, row, 1, mapping->getId());
        // Each row starts again at column B. The header and all rows walk the same code list, so a
        // text stands under its language: with two languages, the second mapping fills A3, B3 and
        // C3.
        column = 2;
        for (const String& code : languageCodes) {
            const String text = mapping->getTranslations().getString(code);
            appendCell(xml, row, column++, text.isNull() ? String(u"") : text);
        }
        xml.append(u"</row>");
        ++row;
    }
    xml.append(u"</sheetData></worksheet>");
    return xml.toUtf8();
}

void TranslationMappingsXlsxWriter::appendCell(String& buffer, int32_t row, int32_t column, const String& text) {
    buffer.append(u"<c r=\"").append(columnLetter(column)).appendNumber(row).append(u"\" t=\"inlineStr\"><is><t>");
    buffer.append(xmlEscape(text));
    buffer.append(u"</t></is></c>");
}

// There is no digit for zero in this numbering, hence the decrement before each division. For 28:
// 27 % 26 = 1 gives B and 27 / 26 = 1 goes on; then 0 gives A, put in front, making AB. Likewise
// 702 gives ZZ.
String TranslationMappingsXlsxWriter::columnLetter(int32_t column) {
    std::u16string letters;
    while (column > 0) {
        --column;
        letters.insert(letters.begin(), static_cast<char16_t>(u'A' + column % 26));
        column /= 26;
    }
    return String(std::move(letters));
}

String TranslationMappingsXlsxWriter::xmlEscape(const String& text) {
    String escaped(u"");
    if (text.isNull()) return escaped;
    escaped.reserve(text.size());
    // One pass over the source characters, so the ampersand of a reference just written is not
    // escaped again.
    for (char16_t c : text) {
        switch (c) {
        case u'&': escaped.append(u"&amp;"); break;
        case u'<': escaped.append(u"&lt;"); break;
        case u'>': escaped.append(u"&gt;"); break;
        case u'"': escaped.append(u"&quot;"); break;
        case u'\'': escaped.append(u"&apos;"); break;
        default:
            // Both halves of a surrogate pair pass this test, so characters beyond U+FFFF are kept
            // whole.
            if (isXmlCharacter(c)) escaped.append(c);
        }
    }
    return escaped;
}

// The defaults give a type by file extension, the overrides by part name. Part names start with a
// slash here, while the archive entries are named without it. A further part with a type of its
// own needs its own override.
std::string TranslationMappingsXlsxWriter::getContentTypesXml() {
    return std::string(kDeclaration) +
           R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
           R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
           R"(<Default Extension="xml" ContentType="application/xml"/>)"
           R"(<Override PartName="/xl/workbook.xml" )"
           R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
           R"(<Override PartName="/xl/worksheets/sheet1.xml" )"
           R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
           R"(<Override PartName="/xl/styles.xml" )"
           R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
           "</Types>";
}

// The target is relative to the package root. Ids count only within one relationships part, so
// this rId1 has nothing to do with the rId1 of the workbook.
std::string TranslationMappingsXlsxWriter::getRelsXml() {
    return std::string(kDeclaration) + "<Relationships xmlns=\"" + kRelationshipsNamespace + "\">" +
           "<Relationship Id=\"rId1\" Type=\"" + kDocumentRelationships + "/officeDocument\" " +
           "Target=\"xl/workbook.xml\"/></Relationships>";
}

// The sheet's r:id must equal the id that getWorkbookRelsXml gives the worksheet.
std::string TranslationMappingsXlsxWriter::getWorkbookXml() {
    return std::string(kDeclaration) + "<workbook xmlns=\"" + kMainNamespace + "\" xmlns:r=\"" +
           kDocumentRelationships + "\"><sheets><sheet name=\"Translations\" sheetId=\"1\" r:id=\"rId1\"/>" +
           "</sheets></workbook>";
}

// Targets are relative to the folder of the workbook part, so worksheets/sheet1.xml means
// xl/worksheets/sheet1.xml.
std::string TranslationMappingsXlsxWriter::getWorkbookRelsXml() {
    return std::string(kDeclaration) + "<Relationships xmlns=\"" + kRelationshipsNamespace + "\">" +
           "<Relationship Id=\"rId1\" Type=\"" + kDocumentRelationships + "/worksheet\" " +
           "Target=\"worksheets/sheet1.xml\"/>" + "<Relationship Id=\"rId2\" Type=\"" + kDocumentRelationships +
           "/styles\" Target=\"styles.xml\"/></Relationships>";
}

// Each count must match the number of elements that follow, and the ids are zero-based positions
// in those lists. The cells written name no style, so they take the first entry of cellXfs.
std::string TranslationMappingsXlsxWriter::getStylesXml() {
    return std::string(kDeclaration) + "<styleSheet xmlns=\"" + kMainNamespace + "\">" +
           R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
           R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
           R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
           R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
           R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
           R"(<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>)"
           "</styleSheet>";
}

void TranslationMappingsXlsxWriter::writeZipEntry(ZipArchiveWriter& writer, const String& entryName,
                                                  std::string bytes) {
    writer.addEntry(entryName, std::move(bytes));
}

} // namespace common
