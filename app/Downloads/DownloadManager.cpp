#include "Downloads/DownloadManager.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "context/Constants.h"
#include "context/RizezivorSettings.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "common/settings/CommonPrefs.h"
#include "platform/net/HttpClient.h"

namespace app {

namespace {

/// The settings screen's download-mode setting of the shared context, or none.
std::shared_ptr<Setting> downloadModeSetting() {
    const auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    return context->getUserPreferenceSettings().getSettingByKey(common::CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE);
}

}  // namespace

DownloadManager& DownloadManager::sharedInstance() {
    static DownloadManager* manager = new DownloadManager();  // never destroyed: transfers outlive statics
    return *manager;
}

DownloadManager::DownloadManager() = default;
DownloadManager::~DownloadManager() = default;

common::String DownloadManager::getDownloadModeOption_test(bool test) const {
    const auto setting = downloadModeSetting();
    if (setting && !test) return setting->getValue();
    return Utils::getSettingString(CommonConstants::AudioDownloadMode, Constants::DM_ALWAYS_PROMPT);
}

void DownloadManager::setDownloadModeOption_test(const common::String& mode, bool test) {
    const auto setting = downloadModeSetting();
    if (setting && !test) {
        setting->setValue(mode, false);
    } else {
        Utils::setSetting(CommonConstants::AudioDownloadMode, platform::Value(mode));
    }
}

bool DownloadManager::isConnectedToNetwork(bool wifiOnly) const {
    const NetworkMonitor::Status status = monitor()->currentStatus();
    if (!status.reachable) return false;
    return !status.metered || !wifiOnly;
}

void DownloadManager::setNetworkMonitor(std::shared_ptr<NetworkMonitor> monitor) {
    std::lock_guard lock(mMutex);
    mMonitor = std::move(monitor);
}

std::shared_ptr<NetworkMonitor> DownloadManager::monitor() const {
    std::lock_guard lock(mMutex);
    if (!mMonitor) mMonitor = NetworkMonitor::systemMonitor();
    return mMonitor;
}

bool DownloadManager::isValidURLStrict(const common::String& address) {
    if (address.isNull()) return false;
    const std::string text = address.toUtf8();
    const bool https = text.rfind("https://", 0) == 0;
    if (!https && text.rfind("http://127.0.0.1", 0) != 0) return false;
    const auto hostStart = text.find("://") + 3;
    const std::string host = text.substr(hostStart, text.find_first_of("/:?#", hostStart) - hostStart);
    if (host.find('.') == std::string::npos || host.find('@') != std::string::npos) return false;
    return platform::HttpClient::refusalFor(text).empty();
}

}  // namespace app
