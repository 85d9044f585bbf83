/*
 * Keeps an ordered list of styles and finds them by name through two maps: exact text in mLookup
 * first, then case-folded names in mFolded, whose hits are copied back into mLookup. Appending
 * leaves the folded index behind the list, and getStyle catches it up before using it. Removing,
 * replacing or clearing drops map entries at once, because the maps hold shared pointers and would
 * otherwise go on returning styles that have left the list. Declaration text is parsed into a
 * style with the two patterns held by the list.
 */
#include "common/config/style/Styles.h"

#include "common/config/style/StyleDeclarations.h"
#include "common/config/style/StyleGeneration.h"
#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <vector>

namespace common {

namespace {

/// A style matches a category when its category equals it exactly, or when both are blank.
bool matchesCategory(const Style& style, const String& category) {
    if (style.hasCategory()) return style.getCategory() == category;
    return StringUtils::isBlank(category);
}

// Unlike matchesCategory, this turns down a style without a category even when the category asked
// for is blank.
bool hasExactCategory(const Style& style, const String& category) {
    return style.hasCategory() && style.getCategory() == category;
}

/// The full case folding that String::equalsIgnoreCase compares by: two names are equal ignoring
/// case exactly when their folded forms are equal.
String foldCase(const String& name) {
    // Folding can lengthen a name, so there are 8 spare units and a second attempt at the exact
    // length ICU reports. Ten "ß" fold to 20 units, which overflow the first buffer of 18 and fit
    // the second of 20.
    std::u16string folded(static_cast<std::size_t>(name.length()) + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t length = u_strFoldCase(reinterpret_cast<UChar*>(folded.data()), static_cast<int32_t>(folded.size()),
                                       reinterpret_cast<const UChar*>(name.data()), name.length(),
                                       U_FOLD_CASE_DEFAULT, &status);
        if (U_SUCCESS(status)) {
            folded.resize(static_cast<std::size_t>(length));
            return String(std::move(folded));
        }
        if (status != U_BUFFER_OVERFLOW_ERROR) break;
        folded.assign(static_cast<std::size_t>(length), u'\0');
    }
    return name;
}

} // namespace

Styles::Styles()
    : mPropertyDefPattern(StyleDeclarations::getPropertyDefPattern()),
      mContentSingleQuotePattern(StyleDeclarations::getContentSingleQuotePattern()) {}

Styles::~Styles() { StyleGeneration::advance(); }

Styles::Styles(const Styles& other) : ObjectList<Style>() { copyFrom(&other); }

Styles& Styles::operator=(const Styles& other) {
    if (this != &other) copyFrom(&other);
    return *this;
}

void Styles::copyFrom(const Styles* other) {
    // Copy the source's styles first: the source may share style objects with this list.
    std::vector<Ptr> copies;
    if (other != nullptr) {
        copies.reserve(other->mItems.size());
        for (const auto& style : *other) copies.push_back(std::make_shared<Style>(*style));
    }
    // The copy constructor leaves the patterns default-constructed, so they have to be set here.
    mPropertyDefPattern = StyleDeclarations::getPropertyDefPattern();
    mContentSingleQuotePattern = StyleDeclarations::getContentSingleQuotePattern();
    clear();
    for (auto& copy : copies) ObjectList<Style>::add(std::move(copy));
}

// Both maps travel with the items, and mFoldedLast stays valid because the Style objects keep
// their addresses. Text written from the replaced content must become stale, hence the advance.
Styles& Styles::operator=(Styles&& other) noexcept {
    mItems = std::move(other.mItems);
    mPropertyDefPattern = std::move(other.mPropertyDefPattern);
    mContentSingleQuotePattern = std::move(other.mContentSingleQuotePattern);
    mLookup = std::move(other.mLookup);
    mFolded = std::move(other.mFolded);
    mFoldedSize = other.mFoldedSize;
    mFoldedLast = other.mFoldedLast;
    StyleGeneration::advance();
    return *this;
}

void Styles::add(Ptr style) {
    ObjectList<Style>::add(std::move(style));
    StyleGeneration::advance();
}

void Styles::add(int index, Ptr style) {
    ObjectList<Style>::add(index, std::move(style));
    StyleGeneration::advance();
}

void Styles::clear() {
    StyleGeneration::advance();
    ObjectList<Style>::clear();
    mLookup.clear();
    resetFoldedIndex();
}

Styles::Ptr Styles::removeAt(int index) {
    Ptr removed = ObjectList<Style>::removeAt(index);
    dropLookupEntriesOf(removed.get());
    StyleGeneration::advance();
    return removed;
}

void Styles::set(int index, Ptr style) {
    Ptr replaced = get(index);
    ObjectList<Style>::set(index, std::move(style));
    dropLookupEntriesOf(replaced.get());
    StyleGeneration::advance();
}

// One style may be remembered under several spellings, such as "Body" and "BODY", so the whole map
// is scanned, by address rather than by name.
void Styles::dropLookupEntriesOf(const Style* style) {
    std::erase_if(mLookup, [style](const auto& entry) { return entry.second.get() == style; });
    // The list changed in place: the next lookup builds the folded index again.
    resetFoldedIndex();
}

// After addStyle has made two styles named "Body", asking for "Body" finds the second through
// mLookup, while "body" finds the first through the folded index and is remembered from then on.
Styles::Ptr Styles::getStyle(const String& name) {
    if (StringUtils::isBlank(name)) return nullptr;
    auto found = mLookup.find(name);
    if (found != mLookup.end()) return found->second;
    syncFoldedIndex();
    auto folded = mFolded.find(foldCase(name));
    if (folded == mFolded.end()) return nullptr;
    Ptr style = folded->second;
    // A folded hit can be out of date: if "Quote" was indexed and then renamed "Citation", asking
    // for "quote" still reaches it, so its current name is checked before it is returned or
    // remembered.
    if (!style->getName().equalsIgnoreCase(name)) {
        // Renamed since it was indexed: find the name the slow way.
        style = nullptr;
        for (const auto& candidate : mItems) {
            if (candidate->getName().equalsIgnoreCase(name)) {
                style = candidate;
                break;
            }
        }
        if (!style) return nullptr;
    }
    mLookup[name] = style;
    return style;
}

void Styles::resetFoldedIndex() {
    mFolded.clear();
    mFoldedSize = 0;
    mFoldedLast = nullptr;
}

void Styles::syncFoldedIndex() {
    // The last indexed position must still hold the same object. With A and B indexed, appending C
    // leaves B at position 1 and only C is folded; inserting C before B puts C there, and the
    // whole list is indexed again. The zero case avoids reading position -1.
    const bool appendedOnly = mFoldedSize <= mItems.size() &&
                              (mFoldedSize == 0 ? mFoldedLast == nullptr : mItems[mFoldedSize - 1].get() == mFoldedLast);
    if (!appendedOnly) resetFoldedIndex();
    for (; mFoldedSize < mItems.size(); ++mFoldedSize) {
        const Ptr& style = mItems[mFoldedSize];
        // emplace keeps an existing entry, so the earliest style of a name wins. Blank names are
        // left out, as getStyle never looks them up.
        if (StringUtils::isNotBlank(style->getName())) mFolded.emplace(foldCase(style->getName()), style);
    }
    mFoldedLast = mItems.empty() ? nullptr : mItems.back().get();
}

// A blank name is never found, so each such call appends another style.
Styles::Ptr Styles::getOrAddStyle(const String& name) {
    Ptr style = getStyle(name);
    return style ? style : addStyle(name);
}

Styles::Ptr Styles::getFirstStyleEndingWith(const String& category, const String& suffix) const {
    for (const auto& style : mItems) {
        if (matchesCategory(*style, category) && style->getName().endsWith(suffix)) return style;
    }
    return nullptr;
}

Styles::Ptr Styles::getLastStyleEndingWith(const String& category, const String& suffix) const {
    for (auto it = mItems.rbegin(); it != mItems.rend(); ++it) {
        if (matchesCategory(**it, category) && (*it)->getName().endsWith(suffix)) return *it;
    }
    return nullptr;
}

bool Styles::hasStyleOfCategory(const String& category) const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [&category](const Ptr& style) { return hasExactCategory(*style, category); });
}

Styles::Ptr Styles::getStyleSectionHeadingFromDescription(const String& description) const {
    if (StringUtils::isBlank(description)) return nullptr;
    for (const auto& style : mItems) {
        if (style->isStylesSectionHeading() && style->getDescription() == description) return style;
    }
    return nullptr;
}

bool Styles::hasStyleSectionHeading(const String& category, const String& description) const {
    return std::any_of(mItems.begin(), mItems.end(), [&](const Ptr& style) {
        return matchesCategory(*style, category) && style->hasDescription() && style->getDescription() == description;
    });
}

// The result shares its style objects with this list, so editing one shows in both.
Styles Styles::getStylesForCategory(const String& category) const {
    Styles result;
    for (const auto& style : mItems) {
        // The base add skips the override's advance, since filling this new list changes no
        // existing one.
        if (hasExactCategory(*style, category)) result.ObjectList<Style>::add(style);
    }
    removeSectionHeadingsWithNoStyles(result);
    return result;
}

Styles::Ptr Styles::addStyle(const String& name) {
    auto style = std::make_shared<Style>(name);
    // Replaces what the exact name found before, so the newest duplicate is returned for it.
    mLookup[name] = style;
    add(style);
    return style;
}

Styles::Ptr Styles::addStyle(const String& name, const String& description, const String& declarations,
                             const String& category) {
    Ptr style = getOrAddStyle(name);
    style->setDescription(description);
    style->setCategory(category);
    addOrModifyDeclarations(*style, declarations);
    return style;
}

Styles::Ptr Styles::addStyle(const String& name, const String& declarations) {
    return addStyle(name, String(u""), declarations, String(u""));
}

void Styles::addOrModifyDeclarations(Style& style, const String& declarations) const {
    style.getDeclarations().addOrModifyDeclarations(declarations, mPropertyDefPattern, mContentSingleQuotePattern);
}

Styles::Ptr Styles::addStyleIfNotAlready(const String& name, const String& description, const String& declarations) {
    if (hasStyle(name)) return nullptr;
    return addStyle(name, description, declarations, String(u""));
}

Styles::Ptr Styles::newSectionHeading(const String& category, const String& description) {
    // The empty name keeps the heading out of name lookup, where getStyle returns null for blank
    // text.
    auto heading = std::make_shared<Style>(String(u""));
    heading->setDescription(description);
    heading->setIsDefault(true);
    heading->setCategory(category);
    return heading;
}

Styles::Ptr Styles::addStyleSectionHeading(const String& description) {
    Ptr heading = newSectionHeading(String(), description);
    add(heading);
    return heading;
}

Styles::Ptr Styles::addStyleSectionHeading(int index, const String& description) {
    Ptr heading = newSectionHeading(String(), description);
    add(index, heading);
    return heading;
}

void Styles::addStyleSectionHeading(const String& category, const String& description) {
    Ptr heading = newSectionHeading(category, description);
    add(heading);
}

void Styles::addStyleSectionHeading(int index, const String& category, const String& description) {
    Ptr heading = newSectionHeading(category, description);
    add(index, heading);
}

// Matches by equals rather than by identity, so an equal style earlier in the list goes instead of
// the very object passed in.
void Styles::removeStyle(const Style* style) {
    if (style == nullptr) return;
    for (int i = 0; i < size(); ++i) {
        if (mItems[static_cast<std::size_t>(i)]->equals(*style)) {
            removeAt(i);
            return;
        }
    }
}

void Styles::removeStyle(const String& name) {
    // Holding the pointer keeps the style alive while it is compared and taken out of the list and
    // maps.
    Ptr style = getStyle(name);
    if (style) removeStyle(style.get());
}

void Styles::removeStylesForCategory(const String& category) {
    Styles ofCategory = getStylesForCategory(category);
    for (const auto& style : ofCategory) removeStyle(style.get());
}

void Styles::removeStylesFromList(ObjectList<Style>& list, const ObjectList<Style>& stylesToRemove) {
    // Going backwards keeps the indexes still to be visited unchanged after a removal.
    for (int i = list.size() - 1; i >= 0; --i) {
        const Style& style = *list.get(i);
        bool remove = std::any_of(stylesToRemove.begin(), stylesToRemove.end(),
                                  [&style](const Ptr& other) { return other && style.equals(*other); });
        if (remove) list.removeAt(i);
    }
    removeSectionHeadingsWithNoStyles(list);
}

// With H1, H2, a, H3 in the list, H1 is followed at once by H2 and H3 by the end, so both go while
// H2 keeps a. Headings are gathered first because removing them inside the range loop would
// disturb its iterators.
void Styles::removeSectionHeadingsWithNoStyles(ObjectList<Style>& list) {
    std::vector<Ptr> emptyHeadings;
    Ptr lastHeading;
    int stylesSinceHeading = 0;
    for (const auto& style : list) {
        if (!style->isStylesSectionHeading()) {
            ++stylesSinceHeading;
            continue;
        }
        if (lastHeading && stylesSinceHeading == 0) emptyHeadings.push_back(lastHeading);
        lastHeading = style;
        stylesSinceHeading = 0;
    }
    // The last heading has no later heading to trigger the check in the loop.
    if (lastHeading && stylesSinceHeading == 0) emptyHeadings.push_back(lastHeading);
    if (emptyHeadings.empty()) return;

    // Only the empty headings themselves go: a heading equal to one of them may still head
    // a group of styles elsewhere in the list.
    for (const Ptr& heading : emptyHeadings) list.remove(heading.get());
}

void Styles::swapLeftAndRightStyles() {
    for (const auto& style : mItems) style->swapLeftAndRightProperties();
}

Styles::Ptr Styles::mergeStyles(const Style* first, const Style* second) {
    return mergeStyles(first, second, nullptr);
}

// Overlaying runs in argument order, so when the three styles set one property to red, blue and
// green, the result holds green; with a null third it holds blue. The styles passed in are not
// changed.
Styles::Ptr Styles::mergeStyles(const Style* first, const Style* second, const Style* third) {
    auto merged = std::make_shared<Style>(first);
    for (const Style* over : {second, third}) {
        if (over == nullptr) continue;
        for (const auto& declaration : over->getDeclarations()) {
            merged->addOrModifyDeclaration(declaration->getProperty(), declaration->getValue());
        }
    }
    return merged;
}

} // namespace common
