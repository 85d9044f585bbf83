#pragma once

// The GTK part shared by the chapter and verse grids: a scrolled column with an optional header
// button over a flow box of fixed-size buttons, coloured and mirrored as the models say.

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// One button of a number grid as it is drawn.
struct NumberGridButton {
    std::shared_ptr<platform::Button> button;
    std::optional<platform::Font> font;
    double width = 50;
    double height = 50;
    std::function<void()> action;
    /// What the desktop shows while the pointer rests on it; none when empty.
    std::string tooltip;
};

/// Makes Return and Space on a cell of the flow box (a GtkFlowBox*), where the arrows put the
/// keyboard, press the button the cell holds, as a click on it does.
void pressButtonsOfActivatedCells(void* flowBox);

/// The drawn grid; its widgets live as long as it does.
class NumberGridGtk {
public:
    struct Look {
        std::string name;
        std::optional<platform::Color> background;
        bool darkBorder = false;
        bool mirrored = false;
    };

    explicit NumberGridGtk(const Look& look);
    ~NumberGridGtk();
    NumberGridGtk(const NumberGridGtk&) = delete;
    NumberGridGtk& operator=(const NumberGridGtk&) = delete;

    /// The button over the grid (the introduction's); at most one.
    void setHeader(const NumberGridButton& header, double height);
    /// Replaces the grid's buttons.
    void setButtons(const std::vector<NumberGridButton>& buttons);

    /// Escape pressed in the grid runs the action (the screen's Cancel).
    void onEscape(std::function<void()> action);

    /// The scrolled column (a GtkWidget*).
    void* root() const { return mRoot; }
    /// The drawn buttons in grid order, and the header's button (none without a header).
    const std::vector<void*>& buttonWidgets() const { return mButtons; }
    void* headerWidget() const { return mHeader; }
    /// The grid's content size for its width now (0 by 0 before it is laid out).
    std::pair<double, double> contentSize() const;

private:
    void* makeButton(const NumberGridButton& cell, const std::string& cssName, std::string& css);
    void applyCss();

    void* mRoot = nullptr;
    void* mColumn = nullptr;
    void* mFlow = nullptr;
    void* mHeader = nullptr;
    void* mCss = nullptr;
    Look mLook;
    std::string mBaseCss;
    std::string mHeaderCss;
    std::string mButtonCss;
    std::vector<void*> mButtons;
};

}  // namespace app
