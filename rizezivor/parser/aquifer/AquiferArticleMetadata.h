/*
 * Holds an article's metadata together with its language versions, which are looked up by a linear
 * search over the list. Text setters turn null into "", matching the initial values, so getters
 * give non-null text whether or not a setter ran. Localizations are shared pointers, so a change
 * made through one holder is seen by the others.
 */
#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {

/// One language version of an Aquifer article: content id, language, title.
class AquiferArticleLocalization {
public:
    const common::String& getContentId() const noexcept { return mContentId; }
    void setContentId(const common::String& id) { mContentId = id.isNull() ? common::String(u"") : id; }
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& language) { mLanguage = language.isNull() ? common::String(u"") : language; }
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title.isNull() ? common::String(u"") : title; }

private:
    // Starts as "" rather than null, so a language version with no values set already keeps the
    // non-null rule.
    common::String mContentId{u""};
    common::String mLanguage{u""};
    common::String mTitle{u""};
};

/// The metadata of one Aquifer article: content id, reference id, index reference and its
/// localizations in document order.
class AquiferArticleMetadata {
public:
    const common::String& getContentId() const noexcept { return mContentId; }
    void setContentId(const common::String& id) { mContentId = id.isNull() ? common::String(u"") : id; }
    std::int32_t getReferenceId() const noexcept { return mReferenceId; }
    void setReferenceId(std::int32_t id) noexcept { mReferenceId = id; }
    const common::String& getIndexReference() const noexcept { return mIndexReference; }
    void setIndexReference(const common::String& reference) {
        mIndexReference = reference.isNull() ? common::String(u"") : reference;
    }
    const std::vector<std::shared_ptr<AquiferArticleLocalization>>& getLocalizations() const noexcept {
        return mLocalizations;
    }
    // The pointer must not be null, since getLocalization dereferences the entries without a
    // check. A second entry for the same language is kept in the list, but the lookup returns the
    // earlier one.
    void addLocalization(std::shared_ptr<AquiferArticleLocalization> localization) {
        mLocalizations.push_back(std::move(localization));
    }
    /// The first localization of exactly that language; null when none.
    std::shared_ptr<AquiferArticleLocalization> getLocalization(const common::String& language) const {
        for (const auto& localization : mLocalizations) {
            // Compares the whole text: a search for "en" does not find "en-US". An entry whose
            // language was never set holds "" and matches a search for "".
            if (localization->getLanguage() == language) return localization;
        }
        return nullptr;
    }

private:
    common::String mContentId{u""};
    // Stays 0 until set, so an id of 0 cannot be told from one that was not given.
    std::int32_t mReferenceId = 0;
    common::String mIndexReference{u""};
    std::vector<std::shared_ptr<AquiferArticleLocalization>> mLocalizations;
};

} // namespace rizezivor
