/*
 * Holds in memory what one Aquifer metadata document says: a record of texts, licence information
 * and localization languages for the resource, next to a burrito block and a list of articles. A
 * reader fills it piece by piece: the resource record and its licence information are written
 * through mutable references, while the burrito block and the articles are handed over as shared
 * pointers. The text setters pass through one null filter, so users of the texts need no null
 * check. Nothing here locks, so a writer must not run beside other users of the same object.
 */
#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/aquifer/AquiferArticleMetadata.h"
#include "rizezivor/parser/aquifer/AquiferLicenseInfo.h"
#include "rizezivor/parser/burrito/BurritoMetadata.h"

#include <memory>
#include <utility>
#include <vector>

namespace rizezivor {

/// An Aquifer resource as a whole, as its metadata document describes it: type, names,
/// version, language, the languages it is localized into and its licence. The resource type is
/// the document's own text. Texts are never null.
class AquiferResourceMetadataInfo {
public:
    const common::String& getAquiferType() const noexcept { return mAquiferType; }
    void setAquiferType(const common::String& text) { mAquiferType = orEmpty(text); }
    const common::String& getResourceType() const noexcept { return mResourceType; }
    void setResourceType(const common::String& text) { mResourceType = orEmpty(text); }
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& text) { mTitle = orEmpty(text); }
    const common::String& getAquiferName() const noexcept { return mAquiferName; }
    void setAquiferName(const common::String& text) { mAquiferName = orEmpty(text); }
    const common::String& getVersion() const noexcept { return mVersion; }
    void setVersion(const common::String& text) { mVersion = orEmpty(text); }
    const common::String& getCollectionTitle() const noexcept { return mCollectionTitle; }
    void setCollectionTitle(const common::String& text) { mCollectionTitle = orEmpty(text); }
    const common::String& getShortName() const noexcept { return mShortName; }
    void setShortName(const common::String& text) { mShortName = orEmpty(text); }
    const common::String& getAdaptationNotice() const noexcept { return mAdaptationNotice; }
    void setAdaptationNotice(const common::String& text) { mAdaptationNotice = orEmpty(text); }
    const common::String& getResourceCode() const noexcept { return mResourceCode; }
    void setResourceCode(const common::String& text) { mResourceCode = orEmpty(text); }
    const common::String& getDateCreated() const noexcept { return mDateCreated; }
    void setDateCreated(const common::String& text) { mDateCreated = orEmpty(text); }
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& text) { mLanguage = orEmpty(text); }
    const common::String& getOrder() const noexcept { return mOrder; }
    void setOrder(const common::String& text) { mOrder = orEmpty(text); }
    const common::String& getContentType() const noexcept { return mContentType; }
    void setContentType(const common::String& text) { mContentType = orEmpty(text); }
    // Hands out the record itself, not a copy: the parser writes the licence fields straight
    // through this reference, which is valid only while this object lives.
    AquiferLicenseInfo& getLicenseInfo() noexcept { return mLicenseInfo; }
    const AquiferLicenseInfo& getLicenseInfo() const noexcept { return mLicenseInfo; }
    const std::vector<common::String>& getLocalizations() const noexcept { return mLocalizations; }
    // Entries are appended in call order without a check for duplicates, and a null becomes an
    // empty entry instead of being dropped.
    void addLocalization(const common::String& language) { mLocalizations.push_back(orEmpty(language)); }
    /// The localizations hold exactly that text (letter case counts).
    bool isLocalizedInto(const common::String& language) const {
        // The whole text must match: with "eng" and "fra" held, "fra" gives true on the second
        // step, while "fr" gives false after the last.
        for (const auto& held : mLocalizations) {
            if (held == language) return true;
        }
        return false;
    }

private:
    // A String can be null as well as empty. This filter and the empty initial values below
    // together keep null out of the fields, so a new text field needs both.
    static common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

    common::String mAquiferType{u""};
    common::String mResourceType{u""};
    common::String mTitle{u""};
    common::String mAquiferName{u""};
    common::String mVersion{u""};
    common::String mCollectionTitle{u""};
    common::String mShortName{u""};
    common::String mAdaptationNotice{u""};
    common::String mResourceCode{u""};
    common::String mDateCreated{u""};
    common::String mLanguage{u""};
    common::String mOrder{u""};
    common::String mContentType{u""};
    AquiferLicenseInfo mLicenseInfo;
    std::vector<common::String> mLocalizations;
};

/// One Aquifer metadata document: the resource, its Vedodurod Burrito block (empty at first,
/// never null) and its articles by content id, in the order they were first added (a later
/// article of the same id takes the first one's place).
class AquiferMetadata {
public:
    using Articles = std::vector<std::pair<common::String, std::shared_ptr<AquiferArticleMetadata>>>;

    AquiferResourceMetadataInfo& getResourceMetadata() noexcept { return mResourceMetadata; }
    // The reference is to the member itself, so a later setRizezivorBurrito changes what it refers
    // to; copy the pointer to keep hold of the current block.
    const std::shared_ptr<BurritoMetadata>& getRizezivorBurrito() const noexcept { return mBurrito; }
    /// Null stores new empty metadata.
    void setRizezivorBurrito(std::shared_ptr<BurritoMetadata> burrito) {
        mBurrito = burrito ? std::move(burrito) : std::make_shared<BurritoMetadata>();
    }
    const Articles& getArticleMetadata() const noexcept { return mArticles; }
    // The article must not be null and must already have its content id, because the key is taken
    // here and later changes to the article do not rename its entry. Adding ids 7, 9 and then 7
    // again leaves two entries: 7 with the newest article, then 9.
    void addArticleMetadata(std::shared_ptr<AquiferArticleMetadata> article) {
        const common::String& id = article->getContentId();
        for (auto& [key, held] : mArticles) {
            if (key == id) {
                held = std::move(article);
                return;
            }
        }
        // Reached only when no entry has the id, which keeps the ids in the list unique.
        mArticles.emplace_back(id, std::move(article));
    }

private:
    AquiferResourceMetadataInfo mResourceMetadata;
    // Created with the object, so the getter's result can be dereferenced before a block has been
    // set.
    std::shared_ptr<BurritoMetadata> mBurrito = std::make_shared<BurritoMetadata>();
    // A vector keeps the order of first adding, at the cost of a scan on each add: 1,000 articles
    // with different ids take about 500,000 key comparisons.
    Articles mArticles;
};

} // namespace rizezivor
