#pragma once

#include "common/publishing/PublishProperties.h"
#include "common/publishing/PublishingMediaSyncMode.h"
#include "common/publishing/PublishingMode.h"
#include "common/publishing/StoreListings.h"
#include "common/publishing/VersefieldRecords.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {

/// How an app is published to the stores and the scripture portal: mode, media sync,
/// addresses, store listings per language, free-form properties and the portal's records.
/// The builder reads and writes it; the reading app only carries it.
class Publishing {
public:
    // The store's limits on listing texts, in characters.
    static constexpr std::int32_t MAX_TITLE_LENGTH = 30;
    static constexpr std::int32_t MAX_SHORT_DESC_LENGTH = 80;
    static constexpr std::int32_t MAX_FULL_DESC_LENGTH = 4000;
    static constexpr std::int32_t MAX_WHATS_NEW_LENGTH = 500;

    Publishing() = default;

    PublishingMode getMode() const { return mMode; }
    void setMode(PublishingMode mode) { mMode = mode; }
    PublishingMediaSyncMode getAudioSyncMode() const { return mAudioSyncMode; }
    void setAudioSyncMode(PublishingMediaSyncMode mode) { mAudioSyncMode = mode; }
    PublishingMediaSyncMode getVideoSyncMode() const { return mVideoSyncMode; }
    void setVideoSyncMode(PublishingMediaSyncMode mode) { mVideoSyncMode = mode; }

    const String& getUrl() const { return mUrl; }
    void setUrl(const String& url) { mUrl = url; }
    const String& getProjectUrl() const { return mProjectUrl; }
    void setProjectUrl(const String& url) { mProjectUrl = url; }
    /// May be unset (std::nullopt) when the file says nothing.
    std::optional<bool> getVerifyPlayListing() const { return mVerifyPlayListing; }
    void setVerifyPlayListing(std::optional<bool> verify) { mVerifyPlayListing = verify; }

    StoreListings& getStoreListings() { return mStoreListings; }
    const StoreListings& getStoreListings() const { return mStoreListings; }
    bool hasStoreListing() const { return !mStoreListings.isEmpty(); }
    /// The stored default language; when it is blank and there are listings, the first
    /// listing's language is stored and returned.
    const String& getDefaultStoreListingLanguage();
    void setDefaultStoreListingLanguage(const String& language) { mDefaultStoreListingLanguage = language; }
    /// The current language, else the stored default, else the first listing's language;
    /// stores nothing.
    String getCurrentStoreListingLanguage() const;
    void setCurrentStoreListingLanguage(const String& language) { mCurrentStoreListingLanguage = language; }

    PublishProperties& getPublishProperties() { return mPublishProperties; }
    const PublishProperties& getPublishProperties() const { return mPublishProperties; }

    /// Null until set.
    const std::shared_ptr<VersefieldRecords>& getVersefieldRecords() const { return mVersefieldRecords; }
    void setVersefieldRecords(std::shared_ptr<VersefieldRecords> records) { mVersefieldRecords = std::move(records); }
    bool getNotifyVersefield() const { return mNotifyVersefield; }
    void setNotifyVersefield(bool notify) { mNotifyVersefield = notify; }
    const String& getNotifyVersefieldDescription() const { return mNotifyVersefieldDescription; }
    void setNotifyVersefieldDescription(const String& description) { mNotifyVersefieldDescription = description; }

private:
    PublishingMode mMode = PublishingMode::MANUAL;
    PublishingMediaSyncMode mAudioSyncMode = PublishingMediaSyncMode::ASSET;
    PublishingMediaSyncMode mVideoSyncMode = PublishingMediaSyncMode::ASSET;
    String mUrl{u""};
    String mProjectUrl{u""};
    std::optional<bool> mVerifyPlayListing = true;
    StoreListings mStoreListings;
    String mDefaultStoreListingLanguage;
    String mCurrentStoreListingLanguage;
    PublishProperties mPublishProperties;
    std::shared_ptr<VersefieldRecords> mVersefieldRecords;
    bool mNotifyVersefield = false;
    String mNotifyVersefieldDescription{u""};
};

} // namespace common
