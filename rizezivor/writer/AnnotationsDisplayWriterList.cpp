// The annotation list page: one entry per annotation with its mark, its drop-down menu, its
// reference, title and text and its date; and the picking and ordering of the list.

#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationCompare.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/display/PageScript.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

const String kAnnotationBookmarkIcon(u"ic_bookmark_24_red.png");

String annotationPageText(const String& text) { return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)); }

/// Appends the pieces to the page text as one line, without joining them first: a list of
/// thousands of entries is otherwise mostly the making and copying of short joined texts.
template <typename... Pieces>
void appendLine(String& html, const Pieces&... pieces) {
    (html.append(pieces), ...);
    html.append(common::BaseWriter::NEWLINE);
}

// A font family written into a rule of the page's style element: as it is when it holds only
// letters, digits, blanks and the separators of a family list, else as one quoted name, so
// that no text can end the rule or the style element.
String annotationFontFamilyForCss(const String& family) {
    const bool plain = std::all_of(family.begin(), family.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ' ||
               c == u'-' || c == u'_' || c == u',' || c == u'.' || c > 0x7F;
    });
    if (plain && !family.isEmpty()) return family;
    return u"'" + common::PageEscapes::escapeCssString(family) + u"'";
}

} // namespace

// ---- Picking and ordering ----

std::shared_ptr<Annotations> AnnotationsDisplayWriter::filterAndSortAnnotations(
    const std::shared_ptr<Annotations>& annotations, const std::optional<AnnotationType>& type,
    const std::optional<AnnotationSortOrder>& sortOrder) {
    auto result = filterAnnotations(annotations, type);
    sortAnnotations(*result, sortOrder);
    return result;
}

std::shared_ptr<Annotations> AnnotationsDisplayWriter::filterAnnotations(
    const std::shared_ptr<Annotations>& annotations, const std::optional<AnnotationType>& type) {
    auto result = std::make_shared<Annotations>();
    if (!annotations) return result;
    for (const auto& annotation : *annotations) {
        if (annotation && annotation->getType() == type) result->add(annotation);
    }
    return result;
}

void AnnotationsDisplayWriter::sortAnnotations(Annotations& annotations,
                                               const std::optional<AnnotationSortOrder>& sortOrder) {
    if (!sortOrder || *sortOrder == AnnotationSortOrder::NONE || annotations.size() < 2) return;
    // Each annotation's key is taken once: a comparison then needs no collection lookups.
    const AnnotationCompare compare(mLibrary, sortOrder);
    std::vector<AnnotationCompare::Key> keys;
    keys.reserve(static_cast<std::size_t>(annotations.size()));
    for (const auto& annotation : annotations) keys.push_back(compare.getKey(*annotation));
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return compare.compareKeys(keys[a], keys[b]) < 0; });
    // Moved into their places, not copied: a copy would touch each annotation's count again, in
    // the sorted order, all over the heap.
    std::vector<Annotations::Ptr> before = annotations.items();
    for (std::size_t i = 0; i < order.size(); ++i) annotations.set(static_cast<int>(i), std::move(before[order[i]]));
}

// ---- The list page ----

String AnnotationsDisplayWriter::getHtmlForAnnotations(const std::shared_ptr<Annotations>& annotations,
                                                       const std::optional<AnnotationType>& type) {
    startAnnotationPage(true);
    startBody(String(u"annotations"));
    if (!annotations || annotations->isEmpty()) {
        addLine(div(String(u"annotation-message-none"), annotationPageText(getMessageForNoAnnotations(type))));
        addLine(div(String(u"annotation-message-none-info"), annotationPageText(getMessageForAddingAnnotation(type))));
    } else {
        prepareEntryTexts();
        addMenuTemplates();
        // Some eight hundred characters an entry: grown once instead of doubling all along.
        String& html = getHtmlStringBuilder();
        html.reserve(static_cast<std::size_t>(html.size()) + static_cast<std::size_t>(annotations->size()) * 1024);
        int number = 0;
        for (const auto& annotation : *annotations) {
            if (annotation) addAnnotation(*annotation, number);
            ++number;
        }
    }
    addLine(String(u"<script>"));
    PageScript::openEntry().appendTo(getHtmlStringBuilder());
    PageScript::annotationList().appendTo(getHtmlStringBuilder());
    addLine(String(u"</script>"));
    endBody();
    endHtml();
    // The page is handed over, not copied: a list of thousands of entries is megabytes long.
    String page = std::move(getHtmlStringBuilder());
    getHtmlStringBuilder() = String(u"");
    return page;
}

void AnnotationsDisplayWriter::prepareEntryTexts() {
    EntryTexts& texts = mEntryTexts;
    texts.noteIcon = annotationPageText(getNoteIconFilename());
    texts.menuIcon = annotationPageText(getMenuIconFilename());
    texts.withShare = requireLibrary().getConfig().hasFeature(RizezivorFeatureName::ANNOTATION_SHARE);
    texts.collections.clear();
    texts.classes.clear();
    texts.lastCollectionId = nullptr;
    texts.lastCollection = nullptr;
    texts.recentClasses.fill(nullptr);
    texts.nextRecent = 0;
    // What every entry of a kind writes between its number and its menu's number, and after
    // that, composed once per page: an entry is then a few appends, not some forty.
    const String& newline = common::BaseWriter::NEWLINE;
    texts.lineEnd = String(u"</div>") + newline;
    texts.blockOpen = String(u"\" class=\"annotation-item-block\">") + newline;
    // The menu's button is a button (Tab reaches it, Return and Space open it), named for the ear.
    texts.menuOpen = String(u"<div class=\"annotation-item-menu ") + getMenuFloatPosition() + u"\">" + newline +
                     u"<button type=\"button\" class=\"dropbtn\" aria-label=\"Actions\" aria-haspopup=\"menu\" "
                     u"aria-expanded=\"false\" onclick=\"onShowDropdownMenu('";
    for (const bool note : {false, true}) {
        String& head = note ? texts.noteHead : texts.bookmarkHead;
        head = texts.blockOpen;
        appendTypeMark(head, Annotation(note ? AnnotationType::NOTE : AnnotationType::BOOKMARK));
        head.append(texts.menuOpen);
        (note ? texts.noteMenuEnd : texts.menuEnd) =
            String(note ? u"', 'menu-links-note" : u"', 'menu-links") + u"')\"><img class=\"dropbtn-image\" alt=\"\" src=\"" +
            texts.menuIcon + u"\"/></button>" + newline + texts.lineEnd + u"<div class=\"annotation-item-content-block\">" +
            newline;
    }
    texts.dateOpen = String(u"<div class=\"annotation-item-date ") + getDatePosition() + u"\">";
}

void AnnotationsDisplayWriter::addMenuTemplates() {
    // The links of every entry's menu, written once: the page script copies them into an
    // entry's menu when it first opens, each code followed by the entry's number.
    const String view = annotationPageText(getString(RizezivorStringId::ANNOTATION_MENU_VIEW));
    const String edit = annotationPageText(getString(RizezivorStringId::ANNOTATION_MENU_EDIT));
    const String share = annotationPageText(getString(RizezivorStringId::ANNOTATION_MENU_SHARE));
    const String remove = annotationPageText(getString(RizezivorStringId::ANNOTATION_MENU_DELETE));
    String& html = getHtmlStringBuilder();
    for (const bool note : {false, true}) {
        appendLine(html, u"<template id=\"", note ? u"menu-links-note" : u"menu-links", u"\">");
        auto link = [&](const char16_t* code, const String& text) {
            appendLine(html, u"<a href=\"", code, u"\" role=\"menuitem\" tabindex=\"-1\">", text, u"</a>");
        };
        // One order for every kind: the rows all menus have keep their places, Edit (notes
        // only) comes after them and Delete is always last, so that a row learnt in one list
        // never deletes in another.
        link(u"I-", view);
        if (mEntryTexts.withShare) link(u"S-", share);
        if (note) link(u"E-", edit);
        link(u"D-", remove);
        appendLine(html, u"</template>");
    }
}

void AnnotationsDisplayWriter::addAnnotation(const Annotation& annotation, int number) {
    String& html = getHtmlStringBuilder();
    const EntryTexts& texts = mEntryTexts;
    const String id = String::number(number);
    html.append(u"<div id=\"").append(id);
    // The mark and the menu's button; its links come from the page's templates (notes also
    // offer Edit).
    const bool note = annotation.isType(AnnotationType::NOTE);
    if (note || annotation.isType(AnnotationType::BOOKMARK)) {
        html.append(note ? texts.noteHead : texts.bookmarkHead);
    } else {
        html.append(texts.blockOpen);
        appendTypeMark(html, annotation);
        html.append(texts.menuOpen);
    }
    html.append(id).append(note ? texts.noteMenuEnd : texts.menuEnd);
    addContentBlock(annotation);
    if (annotation.hasDateModified()) {
        html.append(texts.dateOpen);
        appendEscapedHtml(html, mDateText.format(*annotation.getDateModified()));
        html.append(texts.lineEnd);
    }
    html.append(texts.lineEnd);
}

void AnnotationsDisplayWriter::appendTypeMark(String& out, const Annotation& annotation) const {
    if (annotation.isType(AnnotationType::HIGHLIGHT)) {
        appendLine(out, u"<div class=\"annotation-item-color hlp", annotationPageText(annotation.getColor()), u" ",
                   getIconFloatPosition(), u"\"></div>");
    } else if (annotation.isType(AnnotationType::NOTE) || annotation.isType(AnnotationType::BOOKMARK)) {
        const String& icon = annotation.isType(AnnotationType::NOTE) ? mEntryTexts.noteIcon : kAnnotationBookmarkIcon;
        appendLine(out, u"<div class=\"annotation-item-icon ", getIconFloatPosition(), u"\"><span><img src=\"", icon,
                   u"\"/></span></div>");
    }
}

const AnnotationsDisplayWriter::EntryClasses& AnnotationsDisplayWriter::entryClasses(const BookCollection* collection,
                                                                                      const String& bookId) {
    // The class names of one collection and book, made once per page; consecutive entries
    // of a list by book share them, so the ones used last are tried first.
    for (const auto* recent : mEntryTexts.recentClasses) {
        if (recent && recent->first.first == collection && recent->first.second == bookId) return recent->second;
    }
    auto [found, added] = mEntryTexts.classes.try_emplace(std::make_pair(collection, bookId));
    if (added) {
        const String collectionId = collection ? annotationPageText(collection->getId()) : String(u"");
        const String escapedBook = annotationPageText(bookId);
        auto opening = [&](const char16_t* item) {
            return u"<div class=\"" + getClassName(String(item), collectionId, escapedBook) + u"\">";
        };
        found->second.reference = opening(u"annotation-item-reference");
        found->second.title = opening(u"annotation-item-title");
        found->second.text = opening(u"annotation-item-text");
        if (collection) found->second.referenceParts.emplace(*collection, bookId);
    }
    auto& recent = mEntryTexts.recentClasses;
    recent[mEntryTexts.nextRecent] = &*found;
    mEntryTexts.nextRecent = (mEntryTexts.nextRecent + 1) % recent.size();
    return found->second;
}

const BookCollection* AnnotationsDisplayWriter::entryCollection(const String& id) {
    // Looked up once per page for each id as written in the annotations.
    if (mEntryTexts.lastCollectionId && *mEntryTexts.lastCollectionId == id) return mEntryTexts.lastCollection;
    auto [found, added] = mEntryTexts.collections.try_emplace(id);
    if (added) found->second = requireLibrary().getBookCollectionFromId(id);
    mEntryTexts.lastCollectionId = &found->first;
    mEntryTexts.lastCollection = found->second.get();
    return found->second.get();
}

void AnnotationsDisplayWriter::addContentBlock(const Annotation& annotation) {
    String& html = getHtmlStringBuilder();
    static const String kNone(u"");
    const BookCollection* collection = nullptr;
    const String* bookId = &kNone;
    if (annotation.hasReference()) {
        const Reference& reference = *annotation.getReference();
        collection = entryCollection(StringUtils::nullToEmpty(reference.getBookCollectionId()));
        if (!reference.getBookId().isNull()) bookId = &reference.getBookId();
    }
    const EntryClasses& classes = entryClasses(collection, *bookId);
    // The block itself was opened with the menu; each item's text is escaped straight into the page.
    const String& close = mEntryTexts.lineEnd;
    if (annotation.hasReference()) {
        html.append(classes.reference);
        appendReferenceForPage(html, classes.referenceParts ? &*classes.referenceParts : nullptr,
                               *annotation.getReference());
        html.append(close);
    }
    if (annotation.hasTitle()) {
        html.append(classes.title);
        appendTextForHtml(html, annotation.getTitle());
        html.append(close);
    }
    if (annotation.hasText()) {
        html.append(classes.text);
        appendTextForHtml(html, annotation.getText());
        html.append(close);
    }
    html.append(close);
}

void AnnotationsDisplayWriter::writeCssForDropdownMenu() {
    const char16_t* side = isLayoutRtl() ? u"left" : u"right";
    addLine(String(u".dropbtn { color: grey; border: none; cursor: pointer; background: none; padding: 0; margin: 0; }"));
    // The button's holder clips what lies outside it (overflow: hidden), the engine's focus ring
    // too: the keyboard's place is ringed inside the button, in the colour of an entry's ring.
    addLine(String(u".dropbtn:focus-visible { outline: 2px solid -webkit-focus-ring-color; outline-offset: -2px; "
                   u"border-radius: 4px; }"));
    addLine(String(u".dropdown-content { display: none; position: absolute; ") + side + u": 12px; font-family: " +
            annotationFontFamilyForCss(getCurrentInterfaceLanguageFontFamily(requireLibrary())) +
            u"; background-color: #f9f9f9; min-width: 160px; box-shadow: 0px 8px 16px 0px rgba(0,0,0,0.2); "
            u"z-index: 1; }");
    addLine(String(u".dropdown-content a { color: black; padding: 12px 16px; text-decoration: none; "
                   u"display: block; }"));
    addLine(String(u".dropdown-content a:hover, .dropdown-content a:focus { background-color: #f1f1f1; }"));
    addLine(String(u".show { display: block; }"));
    addLine(String(u".hidden { display: none; }"));
}

// ---- Texts of an empty list ----

String AnnotationsDisplayWriter::getMessageForNoAnnotations(const std::optional<AnnotationType>& type) {
    if (type == AnnotationType::HIGHLIGHT) return getString(RizezivorStringId::ANNOTATION_HIGHLIGHTS_NONE);
    if (type == AnnotationType::NOTE) return getString(RizezivorStringId::ANNOTATION_NOTES_NONE);
    if (type == AnnotationType::BOOKMARK) return getString(RizezivorStringId::ANNOTATION_BOOKMARKS_NONE);
    return String(u"");
}

String AnnotationsDisplayWriter::getMessageForAddingAnnotation(const std::optional<AnnotationType>& type) {
    if (type == AnnotationType::HIGHLIGHT) return getString(RizezivorStringId::ANNOTATION_HIGHLIGHTS_NONE_INFO);
    if (type == AnnotationType::NOTE) return getString(RizezivorStringId::ANNOTATION_NOTES_NONE_INFO);
    if (type == AnnotationType::BOOKMARK) return getString(RizezivorStringId::ANNOTATION_BOOKMARKS_NONE_INFO);
    return String(u"");
}

} // namespace rizezivor
