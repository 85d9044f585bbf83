/*
 * Collects the cells of a worksheet into rows. A cell's start tag fixes its type and column, and
 * the end of its value or inline string stores the text in the current row. The end of the row
 * then hands it to the sheet. The state of one cell carries over until the next cell starts, so
 * events must arrive in document order.
 */
#include "common/parser/xlsx/XlsxHandler.h"

#include "common/parser/xlsx/XlsxUtils.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

const String kRow(u"row");
const String kCell(u"c");
const String kInlineString(u"is");
const String kValue(u"v");
const String kText(u"t");
// On a row this attribute holds its number, such as 7; on a cell it holds a reference, such as B7.
const String kReferenceAttribute(u"r");
const String kTypeAttribute(u"t");
const String kSharedStringType(u"s");
const String kBooleanType(u"b");

} // namespace

const Regex& XlsxHandler::CELL_REF_PATTERN() {
    static const Regex pattern = Regex::compile(u"([A-Z]+)([0-9]+)");
    return pattern;
}

XlsxHandler::XlsxHandler() : mCellType(u""), mInlineString(u"") {}

void XlsxHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tag.equalsIgnoreCase(kRow)) {
        mCurrentRow = XlsxRow();
        mCurrentRow.setRowNumber(StringUtils::getIntFromString(attributes.getValue(kReferenceAttribute)));
    } else if (tag.equalsIgnoreCase(kCell)) {
        startCell(attributes);
    } else if (tag.equalsIgnoreCase(kInlineString)) {
        mInInlineString = true;
    }
}

void XlsxHandler::startCell(const XmlAttributes& attributes) {
    mCellType = StringUtils::nullToEmpty(attributes.getValue(kTypeAttribute));
    mCellColumnIndex = getColumnIndex(attributes.getValue(kReferenceAttribute));
    mInInlineString = false;
    mInlineString.clear();
}

void XlsxHandler::onEndElement(const String& tag, const String& text) {
    if (tag.equalsIgnoreCase(kValue)) {
        addCellValue(getCellValue(text));
    } else if (tag.equalsIgnoreCase(kText)) {
        // An inline string may be split into several runs, each with its own text element, so the
        // pieces are joined until the string ends.
        if (mInInlineString) mInlineString.append(text);
    } else if (tag.equalsIgnoreCase(kInlineString)) {
        addCellValue(mInlineString);
        mInInlineString = false;
    } else if (tag.equalsIgnoreCase(kRow)) {
        addRow();
    }
}

void XlsxHandler::addCellValue(const String& value) {
    if (mCellColumnIndex <= 0) return;
    if (mLimits) mLimits->countItem("cell");
    mCurrentRow.addCell(mCellColumnIndex, cleanCellValue(value));
}

String XlsxHandler::getCellValue(const String& text) {
    if (mCellType.equalsIgnoreCase(kSharedStringType)) {
        // Counted even without a table, so that XlsxFileParser can tell that the package lacks a
        // part it needs.
        ++mSharedStringCellCount;
        if (mSharedStrings) return mSharedStrings->getFromIndex(text);
    } else if (mCellType.equalsIgnoreCase(kBooleanType)) {
        return String(text == u"1" ? u"true" : u"false");
    }
    return text;
}

String XlsxHandler::cleanCellValue(const String& value) {
    if (value.isNull()) return String(u"");
    return value.replace(u"\r\n", u"\n").trim();
}

int32_t XlsxHandler::getColumnIndex(const String& reference) const {
    // The fallback when the reference is absent or does not match: with two cells stored in the
    // row, it gives column 3.
    const int32_t nextColumn = static_cast<int32_t>(mCurrentRow.getCells().size()) + 1;
    if (reference.isNull()) return nextColumn;
    Matcher matcher = CELL_REF_PATTERN().matcher(reference);
    if (!matcher.matches()) return nextColumn;
    return XlsxUtils::columnLettersToIndex(matcher.group(1));
}

void XlsxHandler::addRow() {
    // Rows without content are dropped, so a row's place in the sheet's list can differ from its
    // row number.
    if (mSheet && mCurrentRow.hasContent()) mSheet->addRow(mCurrentRow);
}

} // namespace common
