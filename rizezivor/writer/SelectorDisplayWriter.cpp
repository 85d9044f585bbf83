/*
 * Writes HTML from top to bottom through the calls inherited from common::BaseWriter, with the
 * style rules in the head ahead of the table that uses them. The constructor fixes the settings
 * taken from the features, while styles, colours and layout direction are read again when a page
 * is written. For the popup, getHtmlForBookSelector stores the available width, writes the rules
 * and then lets addBooks lay out the buttons and add up the used size, so both used sizes are 0
 * until it has run. Rules and layout measure the button style with the same helper and defaults,
 * which keeps reported and drawn sizes in step.
 */
#include "rizezivor/writer/SelectorDisplayWriter.h"

#include "common/appdef/Values.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorUtils.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Books.h"

#include <algorithm>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

// Popup layout, in dp.
constexpr std::int32_t kMargin = 20;
// The style rules draw this as the cell border, and addBooks adds it to a grid button's width and
// to a row's height. Both uses must share the constant, or the reported size drifts from the page.
constexpr std::int32_t kCellSpacing = 4;
// Stands in for a button height, button width or group title height that the style leaves out or
// gives as 0.
constexpr std::int32_t kDefaultDimension = 50;
// The height counted before a title or row is added, so a collection with no shown book reports
// 48.
constexpr std::int32_t kBaseHeight = 48;

const String kActionBarStyle(u"ui.bar.action");
const String kBookGroupTitleStyle(u"ui.text.book-group-title");

// The -1 for a character that is not a hex digit is what lets isDarkColor reject a malformed
// colour.
int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

/// The label of a book: its name (list) or abbreviation (grid), else its id.
String bookLabel(const Book& book, bool list) {
    // The app bar passes true whatever the popup's layout is, so the bar shows the full name even
    // when the popup is a grid of abbreviations.
    const String& name = list ? book.getName() : book.getAbbrevName();
    return StringUtils::isBlank(name) ? StringUtils::nullToEmpty(book.getBookId()) : name;
}

} // namespace

// The base class is initialised before mLibrary, so it gets a copy of the pointer and the move
// comes last. Moving in the base initialiser would leave mLibrary empty and getConfig below would
// fail.
SelectorDisplayWriter::SelectorDisplayWriter(std::shared_ptr<AppLibrary> library)
    : common::BaseWriter(library, common::ExportType::APP), mLibrary(std::move(library)) {
    // Read once: later changes of the configuration do not reach an existing writer.
    const common::Features& features = getConfig().getFeatures();
    mShowGlossary = features.hasFeature(u"book-show-glossary");
    mShowBookGroups = features.hasFeature(u"book-group-titles");
    String bookSelect = features.getValue(u"book-select");
    // A blank value means a list with a selector. The value "list" gives the same, "none" gives
    // neither, and another value such as "grid" gives a grid with a selector.
    bool blank = StringUtils::isBlank(bookSelect);
    mIsBookList = blank || bookSelect.equalsIgnoreCase(u"list");
    mHasBookSelector = blank || bookSelect != u"none";
}

SelectorDisplayWriter::~SelectorDisplayWriter() = default;

Config& SelectorDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

// ---- App bar ----

String SelectorDisplayWriter::getHtmlForAppBarBookAndChapter(BookCollection& collection,
                                                             const std::shared_ptr<Book>& book,
                                                             const String& chapter) {
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    startStyle();
    writeCssElementsForAppBar(collection, book);
    endStyle();
    endHead();
    startBody();
    addLine(u"<table class=\"book-table\">");
    addLine(u"<tr class=\"book-row\">");

    // A null book is allowed here and leaves the name cell empty.
    String name = book ? bookLabel(*book, true) : String(u"");
    String safeName = HtmlUtils::escapeHtml(name);
    String direction = collection.isTextDirectionRTL() ? u"rtl" : u"ltr";
    // Decides two things together: whether the name is a link and whether the arrow cell beside it
    // is written. Without a selector, or for a plan notes book, the name stays plain text.
    bool bookIsLink = mHasBookSelector && !Book::isPlanNotesBook(book.get());
    String bookCell = bookIsLink
                          ? String(u"<td class='book-name' dir='") + direction + u"'><a href='B'>" + safeName + u"</a></td>"
                          : String(u"<td class='book-name' dir='") + direction + u"'>" + safeName + u"</td>";
    String image = String(u"<img src=\"") + HtmlUtils::escapeHtml(getDropDownArrowFilename()) + u"\" />";
    String bookArrowCell = String(u"<td class='book-drop-down'><a href='B'>") + image + u"</a></td>";
    String chapterCell(u"");
    String chapterArrowCell(u"");
    if (StringUtils::isNotBlank(chapter)) {
        chapterCell = String(u"<td class='chapter-number'><a href='C'>") + HtmlUtils::escapeHtml(chapter) + u"</a></td>";
        // The feature controls the arrow alone. With it off, the chapter number is still a link
        // and an empty line is written in place of the arrow cell.
        if (getConfig().hasFeature(u"show-chapter-selector")) {
            chapterArrowCell = String(u"<td class='book-drop-down'><a href='C'>") + image + u"</a></td>";
        }
    }

    // The order of the cells follows the layout direction of the interface, while the dir
    // attribute of the name cell follows the collection. Left to right gives book, arrow, chapter,
    // arrow; right to left writes the exact reverse, so an arrow stays on the trailing side of its
    // text.
    if (!isAppLayoutDirectionRtl()) {
        addLine(bookCell);
        if (bookIsLink) addLine(bookArrowCell);
        if (!chapterCell.isEmpty()) {
            addLine(chapterCell);
            addLine(chapterArrowCell);
        }
    } else {
        if (!chapterCell.isEmpty()) {
            addLine(chapterArrowCell);
            addLine(chapterCell);
        }
        if (bookIsLink) addLine(bookArrowCell);
        addLine(bookCell);
    }
    addLine(u"</tr>");
    addLine(u"</table>");
    endBody();
    endHtml();
    return getHtml();
}

void SelectorDisplayWriter::writeCssElementsForAppBar(BookCollection& collection, const std::shared_ptr<Book>& book) {
    Config& config = getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    String background = config.getStylePropertyColorValue(kActionBarStyle, u"background-color");
    String foreground = config.getStylePropertyColorValue(kActionBarStyle, u"color");
    // With no text colour configured the declaration is left out, and a colour from the book or
    // chapter style can take effect.
    String colorDecl = StringUtils::isNotBlank(foreground) ? String(u"color: ") + foreground + u"; " : String(u"");
    bool rtl = isAppLayoutDirectionRtl();
    String align = rtl ? u"right" : u"left";
    String alignDecl = String(u"text-align: ") + align + u"; ";
    // The table is as wide as its content, so a right-to-left bar floats it to the right edge.
    String floatDecl = rtl ? String(u"float: ") + align + u"; " : String(u"");
    auto bookStyle = config.getMergedStyle(u"ui.selector.book", &collection, book.get());
    auto chapterStyle = config.getMergedStyle(u"ui.selector.chapter", &collection, book.get());
    String bookDecl = bookStyle ? declarationsOf(*bookStyle, false) : String(u"");
    String chapterDecl = chapterStyle ? declarationsOf(*chapterStyle, false) : String(u"");

    addLine(u"body, html {height: 100%;}");
    addLine(String(u"body {overflow: hidden; background-color: ") + background + u"; margin: 0px; }");
    addLine(String(u"table.book-table { height: 100%; margin: 0px; table-layout: fixed; border-collapse: collapse; ") +
            floatDecl + u"}");
    addLine(u"tr.book-row { height: 100%; }");
    // The bar's colour is appended after the style's declarations because the later of two equal
    // CSS properties wins. Swapping them would let the book style override the bar's text colour.
    // The chapter rule below keeps the same order.
    addLine(String(u"td.book-name { white-space: nowrap; text-overflow: ellipsis; vertical-align: middle; ") +
            alignDecl + bookDecl + colorDecl + u"}");
    addLine(String(u"td.chapter-number { white-space: nowrap; vertical-align: middle; ") + alignDecl + chapterDecl +
            colorDecl + u"}");
    // Without this the links would take the browser's own link colour and underline instead of the
    // look of their cell.
    addLine(u"a { text-decoration: none; color: inherit; background-color: inherit; }");
    addLine(u"* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }");
}

String SelectorDisplayWriter::declarationsOf(const common::Style& style, bool resolveColors) {
    Config& config = getConfig();
    // The popup passes true, so its declarations are built with the colour definitions and the
    // current theme. The app bar passes false and adds its text colour separately.
    String text = resolveColors ? style.getDeclarationsString(&config.getColorDefs(), config.getCurrentColorTheme(),
                                                              common::CssRuleStyle::SINGLE_LINE)
                                : style.getDeclarationsString(common::CssRuleStyle::SINGLE_LINE);
    return spToPx(StringUtils::nullToEmpty(text));
}

String SelectorDisplayWriter::getDropDownArrowFilename() {
    String foreground = getConfig().getStylePropertyColorValue(kActionBarStyle, u"color");
    // The arrow matches the text beside it: dark text such as #222222 gets the black image. A
    // blank or unreadable colour counts as not dark and gets the white one.
    return isDarkColor(foreground) ? u"ic_arrow_drop_down_24_black.png" : u"ic_arrow_drop_down_24_white.png";
}

bool SelectorDisplayWriter::isDarkColor(const String& color) {
    Config& config = getConfig();
    // Colour variables must become hex codes for the current theme first, since the digits are
    // parsed by position below.
    String resolved = config.replaceColorVarsByHexCode(StringUtils::nullToEmpty(color), config.getCurrentColorTheme());
    if (StringUtils::isBlank(resolved)) return false;
    String hex = resolved.replace(u"#", u"");
    // Guards the six reads in the loop; a shorter value is reported as not dark.
    if (hex.length() < 6) return false;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        int high = hexValue(hex[static_cast<std::size_t>(2 * i)]);
        int low = hexValue(hex[static_cast<std::size_t>(2 * i + 1)]);
        if (high < 0 || low < 0) return false;
        // Two digits make one channel, so #1A2b3C gives 1 * 16 + 10 = 26, then 43 and 60.
        channels[i] = high * 16 + low;
    }
    return common::ColorUtils::isDark(channels[0], channels[1], channels[2], 0.5);
}

bool SelectorDisplayWriter::isAppLayoutDirectionRtl() {
    return getConfig().getRuntimeValues().getInteger(u"layout-direction", 0) == 1;
}

String SelectorDisplayWriter::spToPx(const String& text) { return text.replace(u"sp", u"px"); }

// ---- Book popup ----

String SelectorDisplayWriter::getHtmlForBookSelector(BookCollection& collection, std::int32_t maxWidth) {
    // addBooks reads the width from this field, so it has to be set before the body is written.
    mMaxWidth = maxWidth;
    // Comes before addBooks, which looks up the background colours of sub-groups in the book
    // colour definitions.
    mLibrary->updateBookColorDefs();
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    startStyle();
    writeCssElementsForPopup(collection);
    endStyle();
    endHead();
    startBody();
    addBooks(collection);
    endBody();
    endHtml();
    return getHtml();
}

// The result may be null, and both callers then continue with an empty style and the default
// dimensions.
std::shared_ptr<common::Style> SelectorDisplayWriter::getBookButtonStyle(BookCollection& collection) {
    return getConfig().getMergedStyle(mIsBookList ? u"ui.button.book-list" : u"ui.button.book-grid", &collection);
}

void SelectorDisplayWriter::writeCssElementsForPopup(BookCollection& collection) {
    Config& config = getConfig();
    const String& theme = config.getCurrentColorTheme();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    auto buttonStyle = getBookButtonStyle(collection);
    auto groupStyle = config.getMergedStyle(kBookGroupTitleStyle, &collection);
    // The edits below need an object even when nothing is configured.
    if (!buttonStyle) buttonStyle = std::make_shared<common::Style>(String(u""));
    if (!groupStyle) groupStyle = std::make_shared<common::Style>(String(u""));

    String align = mIsBookList ? (collection.isTextDirectionRTL() ? u"right" : u"left") : u"center";
    buttonStyle->addOrModifyDeclaration(u"text-align", align);
    // The height has to be read before it is removed from the style, because it moves from the
    // cell rule to the row rule. The width goes too, since the fixed table layout shares out the
    // columns. addBooks fetches the style again to measure it, so it relies on getBookButtonStyle
    // not handing back the object edited here.
    std::int32_t rowHeight = getButtonDimensionInPixels(*buttonStyle, u"height", kDefaultDimension);
    buttonStyle->removeDeclaration(u"height");
    buttonStyle->removeDeclaration(u"width");
    String padding = String::number(mIsBookList ? 6 : 3) + u"px";
    buttonStyle->addOrModifyDeclaration(u"padding", padding);
    groupStyle->addOrModifyDeclaration(u"padding", padding);
    String background = StringUtils::nullToEmpty(config.getColorDefs().getColorStringFromName(u"PopupBackgroundColor", theme));

    addLine(String(u"body { background-color: ") + background + u"; }");
    addLine(String(u"div.book-group { ") + declarationsOf(*groupStyle, true) + u"}");
    addLine(u"table { width: 100%; border-collapse: collapse; table-layout: fixed; }");
    // Drawn in the colour of the page, the border looks like a gap between the buttons.
    addLine(String(u"table, th, td { border: ") + String::number(kCellSpacing) + u"px solid " + background + u"; }");
    addLine(String(u"tr.book-row { height: ") + String::number(rowHeight) + u"px; }");
    addLine(String(u"td.book-item { ") + (mIsBookList ? u"width: 100%; " : u"") +
            u"vertical-align: middle; white-space: nowrap; text-overflow: ellipsis; " +
            declarationsOf(*buttonStyle, true) + u"}");
    // As a block of full width, the link answers a tap across the cell and not just on the
    // letters.
    addLine(u"td.book-item a { display: block; width: 100%; text-decoration: none; color: inherit; "
            u"background-color: inherit; }");
    addLine(u"* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }");
}

void SelectorDisplayWriter::closeRow(String& row, std::int32_t buttonsInRow, std::int32_t buttonsPerRow, bool rtl) {
    // A row with 3 of 5 buttons gets 2 empty cells. Without them, a table whose single row is
    // short would stretch its buttons over the full width. In a list a row is full after one
    // button, so nothing is added.
    for (std::int32_t i = buttonsInRow; i < buttonsPerRow; ++i) row = addEmptyButtonToRow(row, rtl);
    addLine(row);
    addLine(u"</tr>");
}

void SelectorDisplayWriter::addBooks(BookCollection& collection) {
    Config& config = getConfig();
    const String& theme = config.getCurrentColorTheme();
    bool rtl = collection.isTextDirectionRTL();
    auto buttonStyle = getBookButtonStyle(collection);
    if (!buttonStyle) buttonStyle = std::make_shared<common::Style>(String(u""));

    std::int32_t buttonHeight = getButtonDimensionInPixels(*buttonStyle, u"height", kDefaultDimension);
    std::int32_t cellWidth;
    std::int32_t buttonsPerRow;
    if (mIsBookList) {
        cellWidth = mMaxWidth - kMargin;
        buttonsPerRow = 1;
    } else {
        cellWidth = getButtonDimensionInPixels(*buttonStyle, u"width", kDefaultDimension) + kCellSpacing;
        // A popup narrower than one button still holds one button per row, so rows close.
        buttonsPerRow = std::max<std::int32_t>(1, (mMaxWidth - kMargin) / cellWidth);
    }
    auto groupStyle = config.getMergedStyle(kBookGroupTitleStyle, &collection);
    std::int32_t groupTitleHeight =
        groupStyle ? getButtonDimensionInPixels(*groupStyle, u"height", kDefaultDimension) : kDefaultDimension;
    // With 360 available and a default button, a cell is 50 + 4 = 54 wide, (360 - 20) / 54 gives 6
    // per row and the used width is 20 + 324 = 344. A list uses the available width exactly. With
    // room for less than one button, the result exceeds what was available.
    mUsedWidth = kMargin + cellWidth * buttonsPerRow;
    mUsedHeight = kBaseHeight;

    String currentGroup(u"");
    bool tableOpen = false;
    bool rowOpen = false;
    // The cells of a row are collected here and written when it closes, because a right-to-left
    // row grows at its front.
    String row(u"");
    std::int32_t buttonsInRow = 0;
    std::int32_t bookIndex = 0;
    for (const auto& book : collection.getBooks()) {
        if (book && isBookShown(*book)) {
            if (mShowBookGroups) {
                const String& group = book->getGroup();
                // The group is compared with that of the previous shown book, so groups in the
                // order A, B, A produce three titles. Books without a group at the start of the
                // collection cause no change and get no title.
                bool changed = StringUtils::isNotBlank(group) ? group != currentGroup
                                                              : StringUtils::isNotBlank(currentGroup);
                if (changed) {
                    if (tableOpen) {
                        // A title cannot stand inside a table, so a part-filled row is completed
                        // and the table ended before it is written.
                        if (rowOpen) closeRow(row, buttonsInRow, buttonsPerRow, rtl);
                        rowOpen = false;
                        addLine(u"</table>");
                        tableOpen = false;
                    }
                    currentGroup = StringUtils::nullToEmpty(group);
                    addLine(divText(u"book-group", getGroupDisplayName(*book)));
                    mUsedHeight += groupTitleHeight;
                }
            }
            if (!tableOpen) {
                addLine(u"<table>");
                tableOpen = true;
                rowOpen = false;
            }
            if (!rowOpen) {
                addLine(u"<tr class='book-row'>");
                // Counted when the row opens, so a part-filled row takes full height. For 14
                // default buttons at 6 per row, 3 rows add 162 to the base of 48, giving 210.
                mUsedHeight += buttonHeight + kCellSpacing;
                rowOpen = true;
                row = String(u"");
                buttonsInRow = 0;
            }
            // The text direction is asked per book and may differ from the collection's direction,
            // which orders the cells.
            String cellStyle = String(u"direction: ") +
                               (collection.isTextDirectionRTL(book.get()) ? u"rtl" : u"ltr") + u"; ";
            // Sub-group colours apply to the grid alone. For a name without a colour the
            // declaration has an empty value, which browsers ignore, so the button keeps the
            // colour of its class.
            if (!mIsBookList && StringUtils::isNotBlank(book->getSubGroup())) {
                String color = config.getBookColorDefs().getColorStringFromName(book->getSubGroup(), theme);
                cellStyle += String(u"background-color: ") + StringUtils::nullToEmpty(color) + u"; ";
            }
            String cell = String(u"<td class='book-item' style='") + HtmlUtils::escapeHtml(cellStyle) +
                          u"'><a href=\"B-" + String::number(bookIndex) + u"\">" +
                          HtmlUtils::escapeHtml(bookLabel(*book, mIsBookList)) + u"</a></td>";
            row = addButtonToRow(row, cell, rtl);
            // A full row is written at once without filler cells, and the next shown book opens a
            // new one.
            if (++buttonsInRow == buttonsPerRow) {
                addLine(row);
                addLine(u"</tr>");
                rowOpen = false;
            }
        }
        // Hidden and null entries are counted as well, so "B-3" names the fourth entry of
        // getBooks() whichever books are shown. Moving this into the condition would make links
        // point at the wrong book.
        ++bookIndex;
    }
    // False when no book was shown, in which case no table is written at all.
    if (tableOpen) {
        if (rowOpen) closeRow(row, buttonsInRow, buttonsPerRow, rtl);
        addLine(u"</table>");
    }
}

String SelectorDisplayWriter::addButtonToRow(const String& row, const String& cell, bool rtl) {
    return rtl ? cell + row : row + cell;
}

String SelectorDisplayWriter::addEmptyButtonToRow(const String& row, bool rtl) {
    return addButtonToRow(row, u"<td></td>", rtl);
}

std::int32_t SelectorDisplayWriter::getButtonDimensionInPixels(const common::Style& style, const String& property,
                                                               std::int32_t defaultValue) {
    String value = style.getPropertyValue(property);
    if (value.isNull()) return defaultValue;
    std::int32_t number = StringUtils::getFirstDigitsAsInt(value);
    // The unit is ignored, so "48dp" gives 48. Since the defaults passed here are above 0, a grid
    // cell is wider than 0 and the division in addBooks has a valid divisor.
    return number > 0 ? number : defaultValue;
}

String SelectorDisplayWriter::getGroupDisplayName(const Book& book) {
    // A blank group has no string id to look up, so it ends here with an empty title.
    if (StringUtils::isBlank(book.getGroup())) return String(u"");
    return getString(Book::getBookGroupStringId(book.getGroup()));
}

bool SelectorDisplayWriter::isBookShown(const Book& book) const { return mShowGlossary || !book.isGlossary(); }

} // namespace rizezivor
