/*
 * Condenses the inputs of a page's CSS into a running hash and keeps a few finished CSS texts by
 * key. The digest takes in styles, colours and fonts in the order they are added, so the same
 * inputs must be added in the same order to give the same value. The cache keeps its entries
 * ordered by last use, newest first.
 */
#include "rizezivor/writer/display/PageCssCache.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Styles.h"

#include <algorithm>
#include <functional>

namespace rizezivor {

using common::String;

void CssInputDigest::mix(std::uint64_t value) noexcept {
    // One rotate, xor and multiply per value: cheap enough for every declaration of a page,
    // and order-sensitive, so that the same texts in another order digest differently.
    mHash = (((mHash << 5) | (mHash >> 59)) ^ value) * 0x9e3779b97f4a7c15ULL;
}

void CssInputDigest::add(const String& text) {
    // A null text is given a length of all ones, which sets it apart from an empty text with
    // length 0.
    const std::uint64_t length = text.isNull() ? ~0ULL : static_cast<std::uint64_t>(text.view().size());
    mix(std::hash<std::u16string_view>{}(text.view()) ^ (length << 48) ^ length);
}

void CssInputDigest::addStyles(const common::Styles& styles) {
    // The counts are mixed in as well, so that moving a declaration from one style to the next
    // changes the input of the hash.
    mix(static_cast<std::uint64_t>(styles.size()));
    for (const auto& style : styles) {
        if (!style) {
            // A missing entry still leaves its trace, so its position counts.
            mix(0);
            continue;
        }
        add(style->getName());
        add(style->getCategory());
        const auto& declarations = style->getDeclarations();
        mix(static_cast<std::uint64_t>(declarations.size()));
        for (const auto& declaration : declarations) {
            add(declaration->getProperty());
            add(declaration->getValue());
        }
    }
}

void CssInputDigest::addColorDefs(const common::ColorDefs& colorDefs, const String& theme) {
    add(theme);
    // Follows the chain of fallbacks to its end, so a change in an inherited colour changes the
    // digest too.
    for (const common::ColorDefs* defs = &colorDefs; defs != nullptr; defs = defs->getFallback().get()) {
        mix(static_cast<std::uint64_t>(defs->size()));
        for (const auto& definition : *defs) {
            if (!definition) {
                mix(0);
                continue;
            }
            add(definition->getName());
            add(definition->getColorString(theme));
        }
    }
}

void CssInputDigest::addFonts(const common::Fonts& fonts) {
    mix(static_cast<std::uint64_t>(fonts.size()));
    for (const auto& font : fonts) {
        if (!font) {
            mix(0);
            continue;
        }
        add(font->getFamily());
        // The flag goes in before the optional text, which keeps a font without a language apart
        // from one that has it.
        mix(font->hasLanguage() ? 1 : 0);
        if (font->hasLanguage()) add(font->getLanguage());
        mix(font->hasGraphiteFeatures() ? 1 : 0);
        if (font->hasGraphiteFeatures()) add(font->getFeaturesInCssFormat());
    }
}

// Moves the entry found to the front. The pointer refers to that front slot, so use it before the
// next find or store, which can put another entry there.
const String* PageCssCache::find(const String& key) {
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found == mEntries.end()) return nullptr;
    std::rotate(mEntries.begin(), found, found + 1);
    return &mEntries.front().second;
}

void PageCssCache::store(const String& key, String css) {
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [&key](const auto& entry) { return entry.first == key; });
    // An old entry with the same key goes first, so keys stay unique and replacing one does not
    // push out another.
    if (found != mEntries.end()) mEntries.erase(found);
    // The last entry is the one unused for longest, because both find and store put theirs at the
    // front.
    if (mEntries.size() >= CAPACITY) mEntries.pop_back();
    mEntries.insert(mEntries.begin(), {key, std::move(css)});
}

} // namespace rizezivor
