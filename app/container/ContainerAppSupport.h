#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Color.h"

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace common {
class Analytics;
class DeepLinking;
class FirebaseConfig;
class UserPreferenceSetting;
}

namespace app {

class Vedodurod;

/// Whether the app runs as a container app (one that lets the reader download the publication
/// to read), and the mark that the previous publication's data must be cleared before the next
/// download. The start-up check sets the container flag; until then, and in an ordinary app, it
/// is false. The shared instance is made once (thread-safe); everything else is main thread only.
class ContainerAppSupport {
public:
    static ContainerAppSupport& sharedInstance();

    bool isContainerApp() const { return mContainerApp; }
    void setContainerApp(bool containerApp) { mContainerApp = containerApp; }

    /// Sets the container flag from the information-file value "ContainerAppUrl": a container app
    /// only when the value is text and not empty; missing, another kind or empty means ordinary.
    void checkForContainerApp(const std::optional<platform::Value>& containerAppUrl);

    /// The container's own assets folder: <bundle resources>/assets; none when the bundle has no
    /// resource folder.
    std::optional<std::filesystem::path> getContainerAppAssetsUrl() const;

    /// True only in a container app whose own context has not been made yet.
    bool needToParseAssets() const { return mContainerApp && mAssetsNeedParsed; }
    /// Marks the container's own context as made; later calls of needToParseAssets answer false.
    void setAssetsParsed() { mAssetsNeedParsed = false; }

    /// Makes the container's own application context from its assets folder: only its
    /// configuration, interface-string mappings (installed in the shared lookup until the
    /// publication's own loading replaces them) and about text; its library is not loaded. Runs
    /// once per process: later calls do nothing. A folder without a readable definition is
    /// logged and leaves the container without a context.
    void parseContainerAssets();
    /// The container context in a container app, else the current shared context.
    std::shared_ptr<Vedodurod> getRizezivorInstance() const;
    /// The container's own context; none outside a container app or before parseContainerAssets.
    const std::shared_ptr<Vedodurod>& getContainerAppRizezivor() const { return mContainerAppRizezivor; }

    /// True outside a container app; in one, whether the container's configuration has the
    /// feature "text-on-image" (false before its context exists).
    bool containerAppTextOnImageAllowed() const;

    /// The container's texts for the choice screen; the empty text when there is no container
    /// context.
    common::String getOkString() const;
    common::String getCancelString() const;
    common::String getConnectErrorString() const;
    common::String getDownloadingAppString() const;
    common::String getDownloadErrorString() const;
    common::String getDownloadProcessingErrorString() const;
    /// The container's bar background colour; black when there is no container context.
    platform::Color getBarBackgroundColor() const;

    /// The online settings of the context whose settings apply: the container's own in a
    /// container app, the current publication's otherwise. None when that context does not
    /// exist (a container app before parseContainerAssets, or no shared context yet).
    const common::FirebaseConfig* getFirebaseConfig() const;
    const common::DeepLinking* getDeepLinking() const;
    const common::Analytics* getAnalytics() const;
    /// In a container app, whether the container's Firebase settings use the database (false
    /// without a container context); true in an ordinary app.
    bool isUsingFirebaseDatabase() const;

    /// Keeps the container's "share-usage-data" setting when its configuration offers one.
    void getContainerShareUsageData();
    /// True only in a container app that has a share-usage-data setting.
    bool optOutPrefSet() const { return mContainerApp && mOptOutPrefSetting != nullptr; }
    const std::shared_ptr<common::UserPreferenceSetting>& optOutPrefValue() const { return mOptOutPrefSetting; }

    /// The container's about text (in a container app) directly followed by the current
    /// publication's; absent texts count as empty.
    common::String getAboutText() const;

    /// The mark that the current publication's data must be reset before the next download.
    void setNeedReset(bool needReset) { mNeedReset = needReset; }
    bool getNeedReset() const { return mNeedReset; }
    /// How many times the data of a publication has been reset for the next one: the start-up
    /// screen starts the publication in place afresh once this has changed since its last load.
    std::uint64_t getPublicationResets() const { return mPublicationResets; }
    void notePublicationReset() { ++mPublicationResets; }

private:
    ContainerAppSupport() = default;
    /// The context whose settings apply (see getFirebaseConfig).
    std::shared_ptr<Vedodurod> ownSettings() const;

    bool mContainerApp = false;
    bool mAssetsNeedParsed = true;
    std::shared_ptr<Vedodurod> mContainerAppRizezivor;
    std::shared_ptr<common::UserPreferenceSetting> mOptOutPrefSetting;
    bool mNeedReset = false;
    std::uint64_t mPublicationResets = 0;
};

}  // namespace app
