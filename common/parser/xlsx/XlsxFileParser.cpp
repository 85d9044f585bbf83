/*
 * Reads a workbook by running one XML parser per part over entries of the ZIP package. The parsers
 * fill models shared with this object, and one limits object serves them all. Each step builds on
 * the ones before it, and a step fails by throwing, which parseFile turns into false and a
 * message.
 */
#include "common/parser/xlsx/XlsxFileParser.h"

#include "common/parser/xlsx/XlsxParser.h"
#include "common/parser/xlsx/XlsxRelationships.h"
#include "common/parser/xlsx/XlsxRelationshipsParser.h"
#include "common/parser/xlsx/XlsxSharedStringsParser.h"
#include "common/parser/xlsx/XlsxUtils.h"
#include "common/parser/xlsx/XlsxWorkbookParser.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <exception>

namespace common {

const String XlsxFileParser::SHARED_STRINGS_ENTRY(u"xl/sharedStrings.xml");
const String XlsxFileParser::WORKBOOK_ENTRY(u"xl/workbook.xml");
const String XlsxFileParser::WORKBOOK_RELATIONSHIPS_ENTRY(u"xl/_rels/workbook.xml.rels");

namespace {

std::string quoted(const String& text) { return "\"" + StringUtils::nullToEmpty(text).toUtf8() + "\""; }

} // namespace

XlsxFileParser::XlsxFileParser()
    : mSharedStrings(std::make_shared<XlsxSharedStrings>()),
      mSheets(std::make_shared<XlsxSheets>()),
      mLimits(std::make_shared<XlsxReadLimits>()) {}

bool XlsxFileParser::parseFile(const String& path) {
    // The models are emptied, not replaced, so pointers handed out earlier by getSharedStrings and
    // getSheets show the new read.
    mSharedStrings->clear();
    mSheets->clear();
    mLimits->resetItemCount();
    mHasSharedStringsPart = false;
    mErrorMessage = String(u"");
    ZipArchiveReader archive;
    try {
        archive.open(path);
        // The order matters: cells look up shared strings while a worksheet is read, targets can
        // only be set on sheets the workbook has listed, and worksheets are found through those
        // targets.
        parseSharedStrings(archive);
        parseWorkbook(archive);
        setSheetTargets(archive);
        parseWorksheets(archive);
        return true;
    } catch (const std::exception& error) {
        mErrorMessage = String::fromUtf8(error.what());
    }
    return false;
}

void XlsxFileParser::parseSharedStrings(const ZipArchiveReader& archive) {
    XlsxSharedStringsParser parser;
    parser.setData(mSharedStrings);
    parser.setLimits(mLimits);
    // A missing part is no failure yet; parseWorksheets decides once it knows whether a cell needs
    // it.
    mHasSharedStringsPart = parseZipEntry(archive, SHARED_STRINGS_ENTRY, parser);
}

void XlsxFileParser::parseWorkbook(const ZipArchiveReader& archive) {
    XlsxWorkbookParser parser;
    parser.setData(mSheets);
    parser.setLimits(mLimits);
    parseZipEntry(archive, WORKBOOK_ENTRY, parser);
}

void XlsxFileParser::setSheetTargets(const ZipArchiveReader& archive) {
    auto relationships = std::make_shared<XlsxRelationships>();
    XlsxRelationshipsParser parser;
    parser.setData(relationships);
    parser.setLimits(mLimits);
    parseZipEntry(archive, WORKBOOK_RELATIONSHIPS_ENTRY, parser);
    for (const auto& sheet : *mSheets) {
        const String target = relationships->getTargetFromId(sheet->getRelationshipId());
        // A sheet without a usable target keeps its old one, and getWorksheetPath then falls back
        // on the sheet id.
        if (StringUtils::isNotBlank(target)) sheet->setTarget(target);
    }
}

void XlsxFileParser::parseWorksheets(const ZipArchiveReader& archive) {
    // Reached when the workbook part is missing or lists no sheet; the usual place of the first
    // worksheet is tried instead.
    if (mSheets->isEmpty()) {
        mSheets->add(String(u"Sheet1"), String(u"1"), String(u""))->setTarget(String(u"worksheets/sheet1.xml"));
    }
    for (const auto& sheet : *mSheets) {
        const String path = getWorksheetPath(*sheet);
        if (path.isNull()) {
            throw Exception("The worksheet of sheet " + quoted(sheet->getName()) + " lies outside the package: " +
                            quoted(sheet->getTarget()));
        }
        XlsxParser parser;
        parser.setSheet(sheet);
        parser.setSharedStrings(mSharedStrings);
        parser.setLimits(mLimits);
        parseZipEntry(archive, path, parser);
        // Only reading the cells shows whether shared strings are used, so this check follows the
        // parse. Without it, bare index numbers could pass for texts.
        if (!mHasSharedStringsPart && parser.getSharedStringCellCount() > 0) {
            throw Exception("The sheet " + quoted(sheet->getName()) + " uses shared strings, but the package has no " +
                            SHARED_STRINGS_ENTRY.toUtf8());
        }
    }
}

// Backslashes are turned first because the tests below look for slashes. The target
// worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml, /xl/worksheets/sheet2.xml only loses its
// first slash, and a target already under xl/ stays. A blank target with sheet id 3 gives
// xl/worksheets/sheet3.xml.
String XlsxFileParser::getWorksheetPath(const XlsxSheet& sheet) {
    String target = StringUtils::nullToEmpty(sheet.getTarget()).replace(u'\\', u'/');
    if (StringUtils::isBlank(target) && StringUtils::isNotBlank(sheet.getSheetId())) {
        target = u"worksheets/sheet" + sheet.getSheetId() + u".xml";
    }
    if (target.startsWith(u"/")) {
        target = target.substring(1);
    } else if (!target.startsWith(u"xl/")) {
        target = u"xl/" + target;
    }
    return XlsxUtils::normaliseZipPath(target);
}

bool XlsxFileParser::parseZipEntry(const ZipArchiveReader& archive, const String& entryName, XmlParser& parser) {
    // The size limit holds for each entry by itself, unlike the item count, which is reset once
    // per file.
    std::unique_ptr<ZipEntryStream> stream = archive.openEntry(entryName, mLimits->getMaxEntrySize());
    if (!stream) return false;
    parser.setInputStream(*stream);
    const bool parsed = parser.parse();
    stream->close();
    // A cut-off entry may still end in a well-formed document, so the stream's own failure
    // counts first.
    if (!stream->getErrorMessage().isNull()) throw Exception(stream->getErrorMessage().toUtf8());
    if (!parsed) {
        throw Exception("Unable to read the entry " + entryName.toUtf8() + ": " + parser.getErrorMessage().toUtf8());
    }
    return true;
}

} // namespace common
