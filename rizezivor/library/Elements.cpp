/*
 * Keeps elements in order, answers questions about their markers and writes them as SFM lines.
 * getLines goes through addToLinesAsSfm, which asks isTableRowVerse about each position and hands
 * the remaining elements to addElementToLinesAsSfm. The copying, marker searches and writing
 * dereference entries directly, so the list must hold no null element.
 */
#include "rizezivor/library/Elements.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

void Elements::copyFrom(const Elements& other) {
    if (&other == this) {
        // Copying onto itself must not lose the entries it is copying from.
        std::vector<Ptr> copies;
        for (const auto& element : other) copies.push_back(std::make_shared<Element>(*element));
        clear();
        for (auto& copy : copies) add(std::move(copy));
        return;
    }
    clear();
    // Each element is copied, so later changes to an element of one list do not show in the other.
    for (const auto& element : other) add(std::make_shared<Element>(*element));
}

std::shared_ptr<Element> Elements::addElement(const String& marker, const String& content) {
    auto element = std::make_shared<Element>(marker, content);
    add(element);
    return element;
}

std::shared_ptr<Element> Elements::addElement(const String& line) {
    auto element = std::make_shared<Element>(line);
    add(element);
    return element;
}

std::shared_ptr<Element> Elements::getLastElement() const {
    return isEmpty() ? nullptr : mItems.back();
}

bool Elements::hasVerses() const {
    for (const auto& element : *this) {
        if (element->getMarker() == u"v") return true;
    }
    return false;
}

StringList Elements::getVersesInTableRow(const String& rowText) {
    StringList verses;
    std::u16string_view text = rowText.view();
    // The pattern ends in a space, so a longer marker such as \vp is passed over. The text "\tc1
    // \v 5 Text \v 6-7\tc2" gives "5" and "6-7": a number ends at a space or at the next
    // backslash.
    for (std::size_t i = text.find(u"\\v "); i != std::u16string_view::npos; i = text.find(u"\\v ", i + 1)) {
        std::size_t start = i + 3;
        while (start < text.size() && text[start] == u' ') ++start;
        std::size_t end = start;
        while (end < text.size() && text[end] != u' ' && text[end] != u'\\') ++end;
        String verse = StringUtils::removeRTLMarkers(String(text.substr(start, end - start)));
        // A marker with no number, as in "\v \tc2", adds nothing.
        if (!verse.isEmpty()) verses.push_back(std::move(verse));
    }
    return verses;
}

bool Elements::isTableRowVerse(int index) const {
    auto isEmptyVerse = [](const Ptr& element) {
        return element && element->getMarker() == u"v" && !element->hasContent();
    };
    // A verse with text of its own, or without a number, is an ordinary verse and gets written.
    if (index < 0 || index >= size() || !isEmptyVerse(get(index)) || !get(index)->hasIndex()) return false;
    // Several verses may begin in one row. With v 5, v 6 and tr in sequence, the test for v 5
    // steps over v 6 to reach the row.
    int next = index + 1;
    while (next < size() && isEmptyVerse(get(next))) ++next;
    if (next >= size() || !get(next) || get(next)->getMarker() != u"tr") return false;
    const String& verse = get(index)->getIndex();
    // The number must match the row's text exactly: an element "5" is not found in a row that has
    // "\v 5-6", so it is not left out.
    for (const String& inRow : getVersesInTableRow(get(next)->getContent())) {
        if (inRow == verse) return true;
    }
    return false;
}

bool Elements::hasMarker(const String& marker) const {
    for (const auto& element : *this) {
        if (element->hasMarker() && element->getMarker().equalsIgnoreCase(marker)) return true;
    }
    return false;
}

bool Elements::hasType() const noexcept { return StringUtils::isNotBlank(mType); }

// A type that was never set matches nothing, not even a null argument.
bool Elements::isType(const String& type) const noexcept { return !mType.isNull() && mType == type; }

void Elements::addElementToLinesAsSfm(const Element& element, StringList& lines) {
    const String& marker = element.getMarker();
    String markerText = StringUtils::nullToEmpty(marker);
    if (element.hasIndex()) {
        // Chapters and pages are set off by a blank line, except at the start of `lines`, which
        // may already hold lines from the caller. Empty content still leaves the space after the
        // index, as in "\c 3 ".
        if ((marker == u"c" || marker == u"page") && !lines.empty()) lines.emplace_back(u"");
        String line(u"\\");
        line.append(markerText).append(u' ').append(element.getIndex()).append(u' ');
        line.append(StringUtils::nullToEmpty(element.getContent()));
        lines.push_back(std::move(line));
    } else {
        // Unlike a chapter, a heading gets its blank line even when it comes first.
        if (marker == u"s" || marker == u"s1") lines.emplace_back(u"");
        String line(u"\\");
        line.append(markerText).append(u' ').append(StringUtils::nullToEmpty(element.getContent()));
        lines.push_back(std::move(line));
    }
}

void Elements::addToLinesAsSfm(StringList& lines) const {
    // The loop goes by position because isTableRowVerse must look at the elements that follow.
    for (int i = 0; i < size(); ++i) {
        if (!isTableRowVerse(i)) addElementToLinesAsSfm(*get(i), lines);
    }
}

StringList Elements::getLines() const {
    StringList lines;
    addToLinesAsSfm(lines);
    return lines;
}

} // namespace rizezivor
