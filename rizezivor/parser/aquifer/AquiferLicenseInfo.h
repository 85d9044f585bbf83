#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/aquifer/AquiferLicense.h"

#include <memory>
#include <utility>
#include <vector>

namespace rizezivor {

/// The copyright of an Aquifer resource: its dates and its holder.
class AquiferCopyright {
public:
    const common::String& getDates() const noexcept { return mDates; }
    void setDates(const common::String& dates) { mDates = dates.isNull() ? common::String(u"") : dates; }
    AquiferCopyrightHolder& getHolder() noexcept { return mHolder; }
    const AquiferCopyrightHolder& getHolder() const noexcept { return mHolder; }

private:
    common::String mDates{u""};
    AquiferCopyrightHolder mHolder;
};

/// The licence information of an Aquifer resource: title, copyright, the licence maps in
/// document order and the two adaptation-notice switches.
class AquiferLicenseInfo {
public:
    /// Licences by key, in the order they were read.
    using LicenseMap = std::vector<std::pair<common::String, std::shared_ptr<AquiferLicense>>>;

    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title.isNull() ? common::String(u"") : title; }
    AquiferCopyright& getCopyright() noexcept { return mCopyright; }
    const std::vector<LicenseMap>& getLicenses() const noexcept { return mLicenses; }
    void addLicense(LicenseMap licenses) { mLicenses.push_back(std::move(licenses)); }
    /// The licence under the key in the first map that has one; null when none has.
    std::shared_ptr<AquiferLicense> getLicenseText(const common::String& key) const {
        for (const LicenseMap& map : mLicenses) {
            for (const auto& [name, license] : map) {
                if (name == key) return license;
            }
        }
        return nullptr;
    }
    bool isShowAdaptationNoticeForEnglish() const noexcept { return mShowForEnglish; }
    void setShowAdaptationNoticeForEnglish(bool show) noexcept { mShowForEnglish = show; }
    bool isShowAdaptationNoticeForNonEnglish() const noexcept { return mShowForNonEnglish; }
    void setShowAdaptationNoticeForNonEnglish(bool show) noexcept { mShowForNonEnglish = show; }

private:
    common::String mTitle{u""};
    AquiferCopyright mCopyright;
    std::vector<LicenseMap> mLicenses;
    bool mShowForEnglish = false;
    bool mShowForNonEnglish = false;
};

} // namespace rizezivor
