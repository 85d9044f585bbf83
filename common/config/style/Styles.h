#pragma once

#include "common/config/style/Style.h"
#include "common/lang/ObjectList.h"
#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>
#include <unordered_map>

namespace common {

/// The ordered styles of an app, a book collection or a book. Several entries may share a
/// name. Lookups by name ignore case and remember what they found under the text asked for;
/// section headings (unnamed styles) group the styles that follow them.
///
/// Declaration texts are parsed with patterns compiled once per list. Any removal from the
/// list drops the lookup entries of the removed style, so a removed style is never found by
/// name. Every change of the list moves StyleGeneration on. Not synchronised: one thread at a
/// time.
class Styles : public ObjectList<Style> {
public:
    Styles();
    /// A later list may take this one's place in memory: StyleGeneration moves on.
    ~Styles() override;
    /// A deep copy of the other list (copyFrom).
    Styles(const Styles& other);
    Styles& operator=(const Styles& other);
    Styles(Styles&&) noexcept = default;
    Styles& operator=(Styles&& other) noexcept;

    /// Compiles the patterns again, empties the list and the lookup, then appends a copy of
    /// every style of the other list (nothing for null).
    void copyFrom(const Styles* other);
    void add(Ptr style) override;
    void add(int index, Ptr style) override;
    void clear() override;
    Ptr removeAt(int index) override;
    /// Replaces the style at the index; lookup entries of the replaced style are dropped.
    void set(int index, Ptr style);

    /// Null for a blank name; else the remembered style of the exact text, else the first
    /// style whose name equals it ignoring case (then remembered under the text asked for).
    Ptr getStyle(const String& name);
    Ptr getOrAddStyle(const String& name);
    bool hasStyle(const String& name) { return getStyle(name) != nullptr; }

    /// The first (last) style of the category whose name ends with the suffix (case counts).
    /// A style without category matches a blank category.
    Ptr getFirstStyleEndingWith(const String& category, const String& suffix) const;
    Ptr getLastStyleEndingWith(const String& category, const String& suffix) const;
    bool hasStyleNameEndingWith(const String& category, const String& suffix) const {
        return getFirstStyleEndingWith(category, suffix) != nullptr;
    }
    /// Some style has this non-blank category exactly.
    bool hasStyleOfCategory(const String& category) const;
    bool hasStylesForCategory(const String& category) const { return hasStyleOfCategory(category); }
    /// The first section heading with exactly this description; null for a blank one.
    Ptr getStyleSectionHeadingFromDescription(const String& description) const;
    /// Some style, heading or not, of the category with exactly this non-blank description.
    bool hasStyleSectionHeading(const String& category, const String& description) const;
    /// A new list sharing the styles of the category, without empty section headings.
    Styles getStylesForCategory(const String& category) const;

    /// Always appends a new style and points the lookup entry of the name at it.
    Ptr addStyle(const String& name);
    /// Gets or adds the style, replaces its description and category, and lays the
    /// declarations over its own (others stay).
    Ptr addStyle(const String& name, const String& description, const String& declarations, const String& category);
    /// addStyle with an empty description and category.
    Ptr addStyle(const String& name, const String& declarations);
    void addOrModifyDeclarations(Style& style, const String& declarations) const;
    /// Adds the style when no style has the name; null (and no change) otherwise.
    Ptr addStyleIfNotAlready(const String& name, const String& description, const String& declarations);
    Ptr addStyleSectionHeading(const String& description);
    Ptr addStyleSectionHeading(int index, const String& description);
    void addStyleSectionHeading(const String& category, const String& description);
    void addStyleSectionHeading(int index, const String& category, const String& description);

    /// Removes the first style equal to the given one; nothing for null.
    void removeStyle(const Style* style);
    void removeStyle(const String& name);
    void removeStylesForCategory(const String& category);
    /// Removes from the list every style equal to one of those given, then its empty headings.
    static void removeStylesFromList(ObjectList<Style>& list, const ObjectList<Style>& stylesToRemove);
    /// Removes every heading directly followed by another heading or by the end of the list.
    static void removeSectionHeadingsWithNoStyles(ObjectList<Style>& list);

    /// Swaps left and right on every style, for right-to-left pages.
    void swapLeftAndRightStyles();

    /// A new style copied from the first (a bare unnamed style for null) with the declarations
    /// of each later style laid over it: later styles win.
    static Ptr mergeStyles(const Style* first, const Style* second);
    static Ptr mergeStyles(const Style* first, const Style* second, const Style* third);

private:
    static Ptr newSectionHeading(const String& category, const String& description);
    void dropLookupEntriesOf(const Style* style);
    /// Brings the case-folded index up to date with the list: appended styles are added to it,
    /// any other change of the list rebuilds it.
    void syncFoldedIndex();
    void resetFoldedIndex();

    Regex mPropertyDefPattern;
    Regex mContentSingleQuotePattern;
    std::unordered_map<String, Ptr> mLookup;
    // Case-folded names to the first style of each name, so that a name that is not in the list
    // is known without comparing it with every style (reading a definition adds hundreds). Like
    // the exact-name cache, it does not follow a style renamed after it was added.
    std::unordered_map<String, Ptr> mFolded;
    std::size_t mFoldedSize = 0;
    const Style* mFoldedLast = nullptr;
};

} // namespace common
