#pragma once

#include "YouVersion/YVBibleItem.h"
#include "youversionscreens/YVBaseViewController.h"

#include <optional>

namespace app {

/// The screen shown while a chosen Bible is added: "Adding", the Bible's label and the
/// spinner. When the adding ends, well or badly, the page-layout screen below it is asked to
/// rebuild its tabs (the new collection is offered there) and the stack goes back to it; a
/// failure is shown in the alert on the window.
class YVLoadBibleViewController : public YVBaseViewController {
public:
    /// The Bible to add; set before the screen is shown.
    std::optional<YVBibleItem> bible;

    /// "Adding" in the interface language.
    common::String addingText() const;
    /// The Bible's label; empty without a Bible.
    common::String bibleName() const;

    void viewDidLoad() override;
    /// Starts the adding on every appearance with a Bible (the client answers a second one for
    /// the same Bible with the first one's answer).
    void viewDidAppear(bool animated) override;
    /// Back to the first page-layout screen of the stack, which rebuilds its tabs; else to the
    /// root. Nothing when this screen has left its stack.
    void loadComplete();

    void* nativeContentWidget() override;

protected:
    void redraw() override;

private:
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
