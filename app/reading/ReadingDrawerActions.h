#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace app {

class RizezivorViewController;

/// The actions of the drawer's rows, by their function names: the app's own screens, the
/// launchers (search, the downloads page, the tour), sharing the app and the publication's own
/// menu items (documents, pictures, social links, the store rating and any address). Screens
/// pushed over the reading screen show the platform's navigation bar; the actions that stay on
/// the reading screen keep it hidden. One per reading screen, which it reads; main thread only.
class ReadingDrawerActions {
public:
    explicit ReadingDrawerActions(RizezivorViewController& screen);
    ReadingDrawerActions(const ReadingDrawerActions&) = delete;
    ReadingDrawerActions& operator=(const ReadingDrawerActions&) = delete;

    /// The row of that function name (and, for the publication's own menu, its position) acts.
    void performMenuAction(const common::String& functionName, std::int64_t menuIndex);
    /// The launchers of the drawer and the bottom bar.
    void searchButtonPressed();
    void downloadsButtonPressed();
    void tourAppButtonPressed();
    /// A drawer item of the publication's own menu, by its position in that menu.
    void handleUserMenuItem(const common::String& functionName, std::int64_t menuIndex);
    /// The drawer's row for sharing the app: a recommendation with the app's store address, in
    /// the share menu.
    void shareAppButtonPressed();

private:
    RizezivorViewController& mScreen;
};

}  // namespace app
