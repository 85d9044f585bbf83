/*
 * Assembles the layout screens as complete HTML pages in the base writer's buffer. Each page
 * method runs startPage, writes its content, finishes with endPage and returns getHtml; pages with
 * blocks put their script after the last block. writeHtmlForBookCollection draws the blocks, and
 * its selection flag decides between a choice that can be marked and a pane with an arrow. The
 * block index ties the markup to the script and to the link codes, so it must count up from 0 in
 * page order. Collection texts are escaped, and image names are checked before they become paths.
 */
#include "rizezivor/writer/LayoutDisplayWriter.h"

#include "common/appdef/Metadata.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/library/BookCollection.h"

#include <algorithm>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

const String kNotAvailable{u"Not available."};
const String kPlaceholder{u"-------"};

/// A bare file name or id that cannot reach outside the folder it is joined to.
bool isPlainPathPart(const String& part) {
    // "." and ".." name folders, so they are refused whole; other names are judged by their
    // characters. "map.png" and "a..b" pass, while "../map.png" fails at the slash.
    if (StringUtils::isBlank(part) || part == u"." || part == u"..") return false;
    for (char16_t c : part) {
        // The colon shuts out drive letters and address schemes, such as "C:" or "data:". Values
        // below 0x20 are control characters.
        if (c == u'/' || c == u'\\' || c == u':' || c < 0x20) return false;
    }
    return true;
}

} // namespace

// Bases are initialised before members, so BaseWriter receives the pointer before it is moved into
// mLibrary.
LayoutDisplayWriter::LayoutDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : common::BaseWriter(library, exportType), mLibrary(std::move(library)) {}

// Dereferences mLibrary without a test, so the writer must have been given a library before a page
// is written.
Config& LayoutDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

// ----- Pages -----

String LayoutDisplayWriter::getHtmlForSinglePaneLayoutPage(BookCollection* current) {
    startPage(u"layout");
    addLine(u"<div id=\"layout\">");
    // With a single enabled layout there is no other to tell it from, so the title is left out.
    if (getConfig().getLayoutsConfig().getEnabledLayoutCount() > 1) {
        writeTitle(RizezivorStringId::LAYOUT_SINGLE_PANE);
    }
    int index = 0;
    for (const auto& collection : mLibrary->getBookCollectionsForLayoutSelector(LayoutMode::SINGLE_PANE)) {
        // The index rises with each block written, which keeps the number in "bc" + index equal to
        // the block's position among the blocks. The script's changeItem finds blocks by that
        // position.
        writeHtmlForBookCollection(index++, collection.get(), current, true, true);
    }
    addLine(u"</div>");
    writeJavaScriptAtEndOfSinglePaneLayoutPage();
    endPage();
    return getHtml();
}

String LayoutDisplayWriter::getHtmlForTwoPaneLayoutPage(BookCollection* pane1, BookCollection* pane2) {
    writePanesStart(RizezivorStringId::LAYOUT_TWO_PANE, pane1, pane2);
    writePanesEnd();
    return getHtml();
}

String LayoutDisplayWriter::getHtmlForVerseByVerseLayoutPage(BookCollection* pane1, BookCollection* pane2,
                                                             BookCollection* pane3) {
    writePanesStart(RizezivorStringId::LAYOUT_VERSE_BY_VERSE, pane1, pane2);
    if (mLibrary->hasThirdVerseByVerseLayoutSelector()) {
        writeSubtitle(u"layout-subtitle", u"3");
        // A null pane3 still gives a block, the placeholder with id "bc2", so the reader can tap
        // it like the other panes.
        writeHtmlForBookCollection(2, pane3, nullptr, false, false);
    }
    writePanesEnd();
    return getHtml();
}

/// The page of a layout with several panes, up to the blocks of the first two panes. Those
/// blocks are neither marked nor have menus; each shows the arrow that opens the selector.
void LayoutDisplayWriter::writePanesStart(const String& titleId, BookCollection* pane1, BookCollection* pane2) {
    startPage(u"layout");
    addLine(u"<div id=\"layout\">");
    writeTitle(titleId);
    writeSubtitle(u"layout-subtitle layout-subtitle-first", u"1");
    writeHtmlForBookCollection(0, pane1, nullptr, false, false);
    writeSubtitle(u"layout-subtitle", u"2");
    writeHtmlForBookCollection(1, pane2, nullptr, false, false);
}

// Closes the div that writePanesStart opened, so the two belong together, with only further panes
// between them. The script comes after the blocks because it attaches its listeners as soon as the
// browser reads it.
void LayoutDisplayWriter::writePanesEnd() {
    addLine(u"</div>");
    writeJavaScriptAtEndOfMultipleLayoutPage();
    endPage();
}

String LayoutDisplayWriter::getHtmlForBookCollectionSelectorPage(const std::vector<BookCollectionPtr>& collections,
                                                                 BookCollection* current) {
    startPage(u"layout");
    addLine(u"<div id=\"layout\">");
    int index = 0;
    for (const auto& collection : collections) {
        // The menu flag is false here, so even collections added by the reader show no menu in the
        // selector.
        writeHtmlForBookCollection(index++, collection.get(), current, true, false);
    }
    addLine(u"</div>");
    writeJavaScriptAtEndOfBookCollectionSelectorPage();
    endPage();
    return getHtml();
}

String LayoutDisplayWriter::getHtmlForInfoPage(BookCollection* collection) {
    startPage(u"layout-info");
    writeInfoPart(u"Name", u"layout-info-name", getBookCollectionNameText(collection));
    writeInfoPart(u"Abbreviation", u"layout-info-abbrev", getBookCollectionAbbrevText(collection));
    String copyright = getBookCollectionCopyrightText(collection);
    if (StringUtils::isNotBlank(copyright)) writeInfoPart(u"Copyright", u"layout-info-copyright", copyright);
    endPage();
    return getHtml();
}

void LayoutDisplayWriter::startPage(const String& bodyClass) {
    startHtml();
    writeHead();
    startBody(bodyClass);
}

void LayoutDisplayWriter::endPage() {
    endBody();
    endHtml();
}

void LayoutDisplayWriter::writeTitle(const String& stringId) {
    addLine(divText(u"layout-title", getString(stringId)));
}

void LayoutDisplayWriter::writeSubtitle(const String& cssClass, const String& number) {
    addLine(divText(cssClass, number));
}

void LayoutDisplayWriter::writeInfoPart(const String& label, const String& cssClass, const String& text) {
    addLine(divText(u"layout-info-label", label));
    // The text comes from infoText or is a fixed constant, so it is already page markup; escaping
    // it again would show its line-break tags as text.
    addLine(div(cssClass, text));
}

// ----- Collection block -----

void LayoutDisplayWriter::writeHtmlForBookCollection(int index, BookCollection* collection,
                                                     BookCollection* current, bool selection, bool menu) {
    String cssClass{u"layout-item-block"};
    // A null entry equals a null current, so the choice "none" is marked when no collection is
    // set. Panes pass selection as false, which keeps their null current from marking a
    // placeholder.
    if (selection && collection == current) cssClass += u" layout-item-selected";
    addLine(String(u"<div class=\"") + cssClass + u"\" id=\"bc" + String::number(index) + u"\">");
    // The null test comes first because placeholder blocks reach this line too.
    if (menu && collection != nullptr && collection->isFromUserAddedYouVersion()) writeMenu(index);
    if (collection != nullptr && collection->hasImage()) {
        writeImage(*collection);
    }
    if (!selection) writeArrow(index);
    writeText(collection);
    addLine(u"</div>");
}

void LayoutDisplayWriter::writeMenu(int index) {
    String i = String::number(index);
    addLine(u"<div class=\"layout-dropdown\">");
    // A button of its own (Tab reaches it, Return and Space open its links), named for the ear.
    addLine(String(u"<button type=\"button\" class=\"layout-dropbtn\" aria-label=\"Actions\" aria-expanded=\"false\" "
                   u"onclick=\"onShowDropdownMenu(event, '") + i + u"')\"><img class=\"layout-dropbtn-image\" alt=\"\" src=\"" +
            getMenuIconFilename() + u"\"></button>");
    // The script looks this element up as "menu-" + index and cuts five characters off the id to
    // get the index back, so the prefix must keep its length.
    addLine(String(u"<div id=\"menu-") + i + u"\" class=\"layout-dropdown-content layout-popup-menu\">");
    // The click handler stops the event before it reaches the block, which would otherwise
    // navigate to its own "I-" code. It does not cancel the link itself, so for block 0 the page
    // still goes to "M-0".
    addLine(String(u"  <a href=\"M-") + i + u"\" onclick=\"onDropdownMenuItemClick(event)\">" +
            HtmlUtils::escapeHtml(getString(RizezivorStringId::YOUVERSION_BIBLE_MORE_INFO)) + u"</a>");
    addLine(String(u"  <a href=\"R-") + i + u"\" onclick=\"onDropdownMenuItemClick(event)\">" +
            HtmlUtils::escapeHtml(getString(RizezivorStringId::YOUVERSION_BIBLE_REMOVE)) + u"</a>");
    addLine(u"</div>");
    addLine(u"</div>");
}

void LayoutDisplayWriter::writeImage(BookCollection& collection) {
    String source = getFullImageFilename(collection.getImage().getFilename(), &collection);
    // A refused file name comes back empty; leaving here avoids an image block with no source.
    if (StringUtils::isBlank(source)) return;
    addLine(u"<div class=\"layout-image-block\" style=\"width:15%;\">");
    addLine(String(u"<img class=\"layout-image\" src=\"") + HtmlUtils::escapeHtml(source) + u"\">");
    addLine(u"</div>");
}

void LayoutDisplayWriter::writeArrow(int index) {
    addLine(String(u"<div class=\"") + (isAppRtl() ? u"layout-dropdown-left" : u"layout-dropdown-right") + u"\">");
    // "D-" is two characters long, like "bc", because getItemIndex drops the first two: "D-1" and
    // "bc1" both give "1".
    addLine(String(u"<span><img id=\"D-") + String::number(index) + u"\" src=\"" + getDropdownImageFilename() +
            u"\"></span>");
    addLine(u"</div>");
}

void LayoutDisplayWriter::writeText(BookCollection* collection) {
    addLine(u"<div class=\"layout-text-block\">");
    if (collection == nullptr) {
        addLine(String(u"<div class=\"layout-item-name\">") + kPlaceholder + u"</div>");
    } else {
        String name = getText(collection->getName());
        // The name serves as both direction sources, so its alignment and its dir attribute agree.
        writeTextDiv(u"layout-item-name", name, name, pageText(name));
        if (collection->hasDescription()) {
            String description = getText(collection->getDescription());
            // With an Arabic name and an English description, the description is aligned right, in
            // line with the name, but keeps dir "ltr" so that its punctuation falls in the right
            // place.
            writeTextDiv(u"layout-item-description", name, description, pageText(description));
        }
    }
    addLine(u"</div>");
}

/// The alignment follows the name's direction; the dir attribute follows the text's own.
void LayoutDisplayWriter::writeTextDiv(const String& cssClass, const String& alignFrom, const String& dirFrom,
                                       const String& content) {
    String align = StringUtils::isRtl(alignFrom) ? u"text-align: right" : u"text-align: left";
    String dir = StringUtils::isRtl(dirFrom) ? u"rtl" : u"ltr";
    addLine(String(u"<div class=\"") + cssClass + u"\" style=\"" + align + u"\" dir=\"" + dir + u"\">" + content +
            u"</div>");
}

// ----- Texts -----

bool LayoutDisplayWriter::isAppRtl() const {
    // Read from the configuration at each call, so a changed direction takes effect on the next
    // page. An unset value counts as 0, which is not right to left.
    return getConfig().getRuntimeValues().getInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 0) == 1;
}

String LayoutDisplayWriter::getDropdownImageFilename() const {
    return getConfig().isDarkColorTheme() ? u"ic_arrow_drop_down_24_white.png" : u"ic_arrow_drop_down_24_black.png";
}

String LayoutDisplayWriter::getMenuIconFilename() const {
    return getConfig().isDarkColorTheme() ? u"ic_dots_vertical_24_white.png" : u"ic_dots_vertical_24_black.png";
}

String LayoutDisplayWriter::getText(const common::Translations& translations) const {
    return TabType::getTranslation(translations, getConfig().getTranslationMappings().getLanguage());
}

// pageText calls this after escaping, so the content of mNbsp enters the page as it stands.
String LayoutDisplayWriter::formatText(const String& text) const { return text.replace(u"~", mNbsp.view()); }

/// A collection's names, descriptions, abbreviations and copyright come from the definition or
/// the online catalogue: they are text on these pages, as on the chapter pages, so any markup in
/// them shows as written and loads or runs nothing.
String LayoutDisplayWriter::pageText(const String& text) const { return formatText(HtmlUtils::escapeHtml(text)); }

// Escaping must come first: "A & B", a line feed and "C" become "A &amp; B", a break tag and "C".
// In the other order the break tag would be escaped as well.
String LayoutDisplayWriter::infoText(const String& text) { return encodeTextForInfo(HtmlUtils::escapeHtml(text)); }

String LayoutDisplayWriter::getBookCollectionNameText(BookCollection* collection) const {
    if (collection == nullptr) return kNotAvailable;
    // The description is preferred and the name is used only when it is blank, so the info page's
    // "Name" can differ from the name shown in the block.
    String text = collection->getDescription().getFirstText();
    if (StringUtils::isBlank(text)) text = collection->getName().getFirstText();
    return StringUtils::isBlank(text) ? kNotAvailable : infoText(text);
}

String LayoutDisplayWriter::getBookCollectionAbbrevText(BookCollection* collection) const {
    if (collection == nullptr) return kNotAvailable;
    String text = collection->getAbbrev().getFirstText();
    if (StringUtils::isBlank(text)) text = collection->getName().getFirstText();
    return StringUtils::isBlank(text) ? kNotAvailable : infoText(text);
}

String LayoutDisplayWriter::getBookCollectionCopyrightText(BookCollection* collection) const {
    if (collection == nullptr) return u"";
    String text = collection->getMetadata().getItemContent(common::Metadata::COPYRIGHT_TEXT);
    return StringUtils::isBlank(text) ? String(u"") : infoText(text);
}

String LayoutDisplayWriter::encodeTextForInfo(const String& text) { return text.replace(u"\n", u"<br/>"); }

// ----- Images -----

String LayoutDisplayWriter::getFullImageFilename(const String& filename, BookCollection* collection) const {
    if (!isPlainPathPart(filename)) return u"";
    // Without a callback no file can be looked up, so the checked name is returned without a
    // folder.
    if (mCallback == nullptr) return filename;
    if (collection != nullptr) {
        String id = collection->getId();
        // The id becomes part of a file name and needs the same check. An id that fails it only
        // rules out the collection's own file; the shared one is still tried.
        if (isPlainPathPart(id)) {
            // For id "C01" and file "cover.png" this looks for "C01-cover.png" among the
            // illustrations before the plain "cover.png".
            String own = getIllustrationFullPathAndFilename(id + u"-" + filename);
            if (mCallback->fileExists(own)) return own;
        }
    }
    String shared = getIllustrationFullPathAndFilename(filename);
    // Without a collection the shared path is returned untested. With one, the file must exist,
    // otherwise the bare name is the last resort.
    if (collection == nullptr || mCallback->fileExists(shared)) return shared;
    return filename;
}

} // namespace rizezivor
