/*
 * Gathers what was read from one bundle's metadata in a single object. The single parts are held
 * by value and handed out by reference, so they exist from construction on and end with this
 * object. Languages are the exception: their number varies, so they sit in a vector of shared
 * pointers that grows through addLanguage.
 */
#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/burrito/BurritoBookNames.h"
#include "rizezivor/parser/burrito/BurritoCopyright.h"
#include "rizezivor/parser/burrito/BurritoFlavorType.h"
#include "rizezivor/parser/burrito/BurritoIdentification.h"
#include "rizezivor/parser/burrito/BurritoIngredients.h"
#include "rizezivor/parser/burrito/BurritoLanguage.h"
#include "rizezivor/parser/burrito/BurritoMeta.h"
#include "rizezivor/parser/burrito/BurritoText.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// The metadata of one Vedodurod Burrito bundle. Its parts are created with it and filled in
/// place through the getters; none is ever replaced.
class BurritoMetadata {
public:
    const common::String& getFormat() const noexcept { return mFormat; }
    // A null format is stored as empty text, so getFormat never returns null.
    void setFormat(const common::String& format) { mFormat = burrito::orEmpty(format); }
    /// The format is "rizezivor burrito" in any letter case.
    bool isRizezivorBurrito() const { return mFormat.equalsIgnoreCase(u"rizezivor burrito"); }

    // The reference points into this object, so a caller has to keep the metadata alive while
    // using it.
    BurritoMeta& getMeta() noexcept { return mMeta; }
    const BurritoMeta& getMeta() const noexcept { return mMeta; }
    BurritoIdentification& getIdentification() noexcept { return mIdentification; }
    const BurritoIdentification& getIdentification() const noexcept { return mIdentification; }
    // The list itself is read-only here, but the languages it points to can still be changed.
    const std::vector<std::shared_ptr<BurritoLanguage>>& getLanguages() const noexcept { return mLanguages; }
    // Appends without testing for null or for a repeated tag. Call order is kept, so the first
    // language added is the one getFirstLanguage returns.
    void addLanguage(std::shared_ptr<BurritoLanguage> language) { mLanguages.push_back(std::move(language)); }
    /// Null when there is none.
    std::shared_ptr<BurritoLanguage> getFirstLanguage() const { return mLanguages.empty() ? nullptr : mLanguages.front(); }
    BurritoFlavorType& getFlavorType() noexcept { return mFlavorType; }
    const BurritoFlavorType& getFlavorType() const noexcept { return mFlavorType; }
    BurritoBookNames& getBookNames() noexcept { return mBookNames; }
    const BurritoBookNames& getBookNames() const noexcept { return mBookNames; }
    BurritoIngredients& getIngredients() noexcept { return mIngredients; }
    const BurritoIngredients& getIngredients() const noexcept { return mIngredients; }
    BurritoCopyright& getCopyright() noexcept { return mCopyright; }
    const BurritoCopyright& getCopyright() const noexcept { return mCopyright; }

private:
    common::String mFormat{u""};
    BurritoMeta mMeta;
    BurritoIdentification mIdentification;
    std::vector<std::shared_ptr<BurritoLanguage>> mLanguages;
    BurritoFlavorType mFlavorType;
    BurritoBookNames mBookNames;
    BurritoIngredients mIngredients;
    BurritoCopyright mCopyright;
};

} // namespace rizezivor
