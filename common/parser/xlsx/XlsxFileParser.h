#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSharedStrings.h"
#include "common/parser/xlsx/XlsxSheets.h"
#include "common/parser/xlsx/ZipArchiveReader.h"
#include "common/text/String.h"

#include <memory>

namespace common {

class XmlParser;

/// Reads the cell texts of an XLSX workbook: the sheets in workbook order, each with its rows
/// that have content, each row a map from column number to text.
///
/// parseFile opens the ZIP package and reads, in this order, the shared strings, the workbook
/// part (the sheet list), the workbook relationships (each sheet's worksheet part) and each
/// worksheet. Styles, formulas, comments and every other part are ignored. A read fails, with
/// a message, when the package cannot be opened, a part it needs is not well-formed, a
/// worksheet uses shared strings that the package lacks, a worksheet part lies outside the
/// package, or the read passes its limits (getLimits). Missing workbook, relationships or
/// worksheet parts are not failures: the defaults of the format stand in for them.
class XlsxFileParser {
public:
    static const String SHARED_STRINGS_ENTRY;
    static const String WORKBOOK_ENTRY;
    static const String WORKBOOK_RELATIONSHIPS_ENTRY;

    XlsxFileParser();

    /// Reads the workbook at the path into an emptied model. True when it was read whole;
    /// false with getErrorMessage set otherwise, keeping what was read before the failure.
    bool parseFile(const String& path);

    const std::shared_ptr<XlsxSharedStrings>& getSharedStrings() const noexcept { return mSharedStrings; }
    const std::shared_ptr<XlsxSheets>& getSheets() const noexcept { return mSheets; }
    /// The first sheet listed in the workbook, or null when there is none.
    std::shared_ptr<XlsxSheet> getFirstSheet() const { return mSheets->getFirstSheet(); }
    /// Null before the first read; then empty, or why the last read failed.
    const String& getErrorMessage() const noexcept { return mErrorMessage; }
    /// The bounds of each read; change them before parseFile.
    XlsxReadLimits& getLimits() noexcept { return *mLimits; }

    // The steps of parseFile over an open package; each throws Exception when it fails.
    void parseSharedStrings(const ZipArchiveReader& archive);
    void parseWorkbook(const ZipArchiveReader& archive);
    void setSheetTargets(const ZipArchiveReader& archive);
    void parseWorksheets(const ZipArchiveReader& archive);

    /// The entry name of the sheet's worksheet part: its target (relative to "xl/" unless it
    /// starts with "/"), or "xl/worksheets/sheet" + sheet id + ".xml" without one; normalised.
    /// Null when the target climbs out of the package.
    static String getWorksheetPath(const XlsxSheet& sheet);
    /// Runs the parser over the entry of exactly that name. False when there is no such entry;
    /// throws Exception when the entry cannot be read whole or is not well-formed.
    bool parseZipEntry(const ZipArchiveReader& archive, const String& entryName, XmlParser& parser);

private:
    std::shared_ptr<XlsxSharedStrings> mSharedStrings;
    std::shared_ptr<XlsxSheets> mSheets;
    std::shared_ptr<XlsxReadLimits> mLimits;
    String mErrorMessage;
    bool mHasSharedStringsPart = false;
};

} // namespace common
