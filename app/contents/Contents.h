#pragma once

#include <memory>

namespace rizezivor {
class ContentsScreen;
}

namespace app {

/// The app's contents-screen state: for now only the contents screen on show, which link
/// handling needs. One shared instance, made on first use and replaced by a reset.
class Contents {
public:
    static std::shared_ptr<Contents> sharedInstance();
    /// A new instance becomes the shared one; holders of the old one keep it.
    static void resetSharedInstance();

    /// The contents screen shown at present; none when no contents screen is on show.
    std::shared_ptr<rizezivor::ContentsScreen> getCurrentScreen() const { return mCurrentScreen; }
    void setCurrentScreen(std::shared_ptr<rizezivor::ContentsScreen> screen) { mCurrentScreen = std::move(screen); }

private:
    std::shared_ptr<rizezivor::ContentsScreen> mCurrentScreen;
};

}  // namespace app
