#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "settings/FontSelectViewController.h"

#include <memory>
#include <vector>

namespace app {

class SettingsHost;
class TabPageDelegate;

/// The text appearance panel, shown as a popover from the reading screen: a text-size slider,
/// a line-height slider, up to three font rows (one per collection on screen that offers
/// fonts) and one button per colour theme. A slider change is applied to the pages on screen
/// and stored at once; a theme is stored, handed to the reading screen and the panel closes.
/// Every place on the panel is computed here, in logical pixels from the panel's top left; the
/// GTK part only puts widgets there. Main thread only.
class TextSizeViewController : public CommonViewController {
public:
    static constexpr double PanelWidth = 300;
    static constexpr double SliderRowHeight = 48;
    static constexpr double FontRowHeight = 36;
    static constexpr double FontRowTop = 8;
    static constexpr double ThemeButtonHeight = 30;
    /// A theme button is never narrower: more themes than fit in a row wrap to the next.
    static constexpr double MinThemeButtonWidth = 40;

    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
    };
    struct SliderRow {
        bool shown = false;
        int minimum = 0;
        int maximum = 0;
        double value = 0;
        Frame frame;
    };
    struct FontRow {
        bool shown = false;
        /// What the button says: the family's display name.
        common::String title;
        /// The font the title is drawn in; empty for the interface's own.
        common::String fontName;
        /// The colour name of the title and the border.
        common::String textColor;
        Frame frame;
    };
    struct ThemeButton {
        common::String theme;
        Frame frame;
        /// The theme the reading screen shows now.
        bool chosen = false;
        /// What the swatch says to assistive tools (and as its tooltip): "Dark theme", and
        /// "Dark theme, selected" for the chosen one. It shows the theme's name.
        common::String label;
    };

    TextSizeViewController();
    ~TextSizeViewController() override;

    /// The reading screen that opened the panel (its theme choice goes back there).
    std::weak_ptr<SettingsHost> rootViewController;
    /// The tab container told of size and spacing changes.
    std::weak_ptr<TabPageDelegate> tabPageDelegate;

    void viewDidLoad() override;
    void* nativeContentWidget() override;

    const SliderRow& textSizeRow() const { return mTextSize; }
    const SliderRow& lineHeightRow() const { return mLineHeight; }
    /// Always three rows; those not shown have no height.
    const std::vector<FontRow>& fontRows() const { return mFontRows; }
    const std::vector<ThemeButton>& themeButtons() const { return mThemeButtons; }
    /// The panel's size: 300 wide, as high as its rows.
    Frame getSize() const;

    /// The text-size slider moved: the whole size is set, stored and applied; the slider's
    /// value becomes the configuration's (clamped) size, which is returned.
    double changeTextSize(double value);
    /// The line-height slider moved: the whole percentage is set, stored and applied.
    void lineSpacingChanged(double value);
    /// A slider was let go: what its drag changed is written to the preferences file at once
    /// (one write per drag, not one per position).
    void sliderReleased();
    /// A theme button was pressed: the theme is stored, the reading screen loads it and the
    /// panel closes. A name that is no available theme changes nothing.
    void selectTheme(const common::String& theme);
    /// A font row was pressed: the panel shows the font picker of that row's collection, made
    /// from the list the rows were built from. A row not shown opens nothing.
    void fontButtonPressed(int index);
    /// The font picker shown in the panel; null while the panel shows its rows.
    const std::shared_ptr<FontSelectViewController>& picker() const { return mPicker; }
    /// The picker closed: the panel shows its rows again; after a change they are built anew
    /// and the reading screen shows its pages in the new font.
    void pickerClosed(FontSelectViewController::Outcome outcome);

    /// The theme buttons for `count` themes under `top` on a panel `width` wide: equal widths
    /// with 10 between and around them, moved 10 to the right for a right-to-left interface;
    /// no button narrower than MinThemeButtonWidth (further rows instead). Fewer than two
    /// themes give none.
    static std::vector<Frame> themeButtonFrames(std::size_t count, double width, double top, bool rightToLeft);

private:
    bool displayingContents() const;
    void loadRows();
    void layoutRows();
    void syncNative();

    SliderRow mTextSize;
    SliderRow mLineHeight;
    std::vector<FontRow> mFontRows;
    std::vector<ThemeButton> mThemeButtons;
    std::vector<TextAppearanceFont> mFonts;
    std::shared_ptr<FontSelectViewController> mPicker;
    double mFontRowsBottom = 0;
    void* mNative = nullptr;
};

}  // namespace app
