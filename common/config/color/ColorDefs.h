#pragma once

#include "common/config/color/ColorDef.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace common {

/// A set of colour definitions of one kind ("main" for the app's colours, "books" for book
/// colours, empty for a colour scheme's own set), in insertion order, with a name lookup and a
/// per-theme cache of resolved colours.
///
/// Every way of adding or removing a definition keeps the lookup in step and empties the cache.
/// Changing a definition's colours (updateColorMapping, copyColorMappings) does not: a theme's map
/// built before such a change keeps the old colours until add, clear, rebuildLookup or a removal
/// runs. Every change of the list or of a definition's colours moves StyleGeneration on. Not
/// thread-safe: the cache is filled on first use.
class ColorDefs : public ObjectList<ColorDef> {
public:
    /// Colour name to colour text, for one theme.
    using ColorMap = std::unordered_map<String, String>;

    explicit ColorDefs(const String& type) : mType(type) {}
    /// A later list may take this one's place in memory: StyleGeneration moves on.
    ~ColorDefs() override;
    ColorDefs(const ColorDefs&) = default;
    ColorDefs(ColorDefs&&) noexcept = default;
    /// The other list's definitions (shared) and lookups; StyleGeneration moves on.
    ColorDefs& operator=(const ColorDefs& other);
    ColorDefs& operator=(ColorDefs&& other) noexcept;

    const String& getType() const noexcept { return mType; }

    /// Appends a new definition and makes it the lookup entry for its exact name, replacing an
    /// earlier one of that name (the name is not checked for duplicates).
    std::shared_ptr<ColorDef> add(const String& name);
    /// Appends a definition; a null definition raises NullPointerException.
    void add(Ptr definition) override;
    void add(int index, Ptr definition) override;
    void set(int index, Ptr definition);
    Ptr removeAt(int index) override;
    void clear() override;
    /// Moves a definition; the look-ups follow the new order.
    void reorder(int from, int to);

    /// Null for a blank name; else the definition entered under the exact name, else the first
    /// one whose name equals it ignoring case (that scan adds no lookup entry).
    Ptr getFromName(const String& name) const;
    bool hasColorDef(const String& name) const { return getFromName(name) != nullptr; }

    /// Definitions that colour resolution (pages, resolved maps, hex colours) consults for a name
    /// this list lacks, such as the built-in colours behind an edition that defines fewer. They
    /// are never part of this list: lookups, removal and writing see only the list itself.
    void setFallback(std::shared_ptr<const ColorDefs> fallback);
    const std::shared_ptr<const ColorDefs>& getFallback() const noexcept { return mFallback; }
    /// getFromName, else the fallback's definition of the name; null when neither has it.
    Ptr getFromNameForResolving(const String& name) const;
    /// The found definition's colour for the theme, one level (not followed further); the empty
    /// text when no definition has the name.
    String getColorStringFromName(const String& name, const String& theme) const;

    /// Removes every definition whose name is not in usedNames (exact membership).
    void removeUnusedColorDefs(const std::unordered_set<String>& usedNames);
    /// Re-enters every definition under its name in list order (the later of two wins) and
    /// empties the cache.
    void rebuildLookup();

    /// The colour of every definition with a non-blank name for the theme, built once per theme
    /// and shared until the cache is emptied. A blank theme gives a new empty map, not cached.
    std::shared_ptr<const ColorMap> getResolvedColorMap(const String& theme) const;

    /// Resolves a colour value to "#" and six hex digits for the theme, following definitions
    /// that name other definitions and finally CSS colour names. A blank value is returned
    /// unchanged and a value starting with "#" as it is. The empty text when the chain ends in a
    /// name that is neither a definition nor a CSS colour name, in a definition without any
    /// colour, or comes back to a name it has already followed.
    String resolveColorToHex(const String& value, const String& theme) const;

private:
    void enterInLookup(const Ptr& definition);

    std::unordered_map<String, Ptr> mLookup;
    /// The first definition in list order under each case-folded name.
    std::unordered_map<std::u16string, Ptr> mFoldedLookup;
    std::shared_ptr<const ColorDefs> mFallback;
    mutable std::unordered_map<String, std::shared_ptr<const ColorMap>> mResolvedThemeColors;
    String mType;
};

} // namespace common
