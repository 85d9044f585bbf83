#pragma once

#include "platform/ui/View.h"

namespace app {

/// The base of the drawer menu's rows: a row whose background takes the drawer's colour (the
/// background of the style "ui.drawer") when it is themed. Main thread only.
class SlideMenuTableCell : public platform::View {
public:
    ~SlideMenuTableCell() override = default;

    virtual void applyTheme();
};

}  // namespace app
