#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace app {

/// The app as one instance on the session bus, as a GNOME app is: the first process of a
/// publication owns its instance id and hears later starts; a later one hands over and ends, its
/// links to open or, without links, the first's window to be shown. Without a session bus every
/// process is on its own and takes its links itself. Main thread only.
class AppLinkIntake {
public:
    /// Set (to anything) in a program's environment: it stays on its own, also over the data of
    /// one that runs (tests and tools that want two programs over one data folder).
    inline static const char* const SeparateVariable = "KAV_SEPARATE_INSTANCE";

    /// The instance id of the data folder: its name (a valid application id, PublicationFolder)
    /// where the user's data folder is the default one; under another data folder
    /// (XDG_DATA_HOME elsewhere: another reader's data) the name with a part that stands for
    /// that folder, so that programs over two data folders are two instances.
    static std::string instanceId(const common::String& dataFolderName,
                                  const std::optional<std::filesystem::path>& supportFolder,
                                  const std::optional<std::filesystem::path>& home);

    /// Makes the process's application and registers it on the session bus; `separate` makes it
    /// one that never hands over nor hears a later start.
    explicit AppLinkIntake(const std::string& instanceId, bool separate = false);
    ~AppLinkIntake();
    AppLinkIntake(const AppLinkIntake&) = delete;
    AppLinkIntake& operator=(const AppLinkIntake&) = delete;

    const std::string& id() const { return mId; }
    /// Another process of the app owns the instance id.
    bool isRemote() const;
    /// Hands the links to the process that owns the id; false when there is none.
    bool forward(const common::StringList& links);
    /// Hands this start to the process that owns the id: its links, or without links the
    /// activation that shows its window; false when there is none.
    bool handOver(const common::StringList& links);
    /// Links handed over by later processes, one call each, on the main loop.
    void setLinkHandler(std::function<void(const common::String&)> handler);
    /// A later start without links, on the main loop, with the token of its launch for the
    /// window's presentation (empty when it had none).
    void setActivateHandler(std::function<void(const std::string&)> handler);
    /// Gives the instance id up, so that a start while this process ends becomes the owner
    /// instead of handing over to a program whose window is gone.
    void release();

private:
    static void onOpen(void* application, void** files, int count, const char* hint, void* data);
    static void onActivate(void* application, void* data);
    static void onPresent(void* action, void* parameter, void* data);
    static constexpr const char* PresentAction = "present-window";

    void* mApplication = nullptr;
    std::string mId;
    std::function<void(const common::String&)> mHandler;
    std::function<void(const std::string&)> mActivateHandler;
    void* mPresentAction = nullptr;
    /// The token of this start's launch (XDG_ACTIVATION_TOKEN or DESKTOP_STARTUP_ID), if any.
    std::string mLaunchToken;
};

}  // namespace app
