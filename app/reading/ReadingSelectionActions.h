#pragma once

#include "actionbar/ActionBarSupport.h"
#include "common/text/String.h"

#include <memory>

namespace common {
class Features;
}

namespace app {

class ActionBarGtk;
class RizezivorViewController;

/// The reading screen's selection action bar and what its buttons do: the bar built for the
/// selection's collection (made with its first use, as it needs the application context), each
/// button's action on the selected tab's page, the highlight colour bar's choices, the overflow
/// menu of the bar's More button and the chooser of text, audio and video at its share button.
/// One per reading screen, which it reads; main thread only.
class ReadingSelectionActions {
public:
    explicit ReadingSelectionActions(RizezivorViewController& screen);
    ~ReadingSelectionActions();
    ReadingSelectionActions(const ReadingSelectionActions&) = delete;
    ReadingSelectionActions& operator=(const ReadingSelectionActions&) = delete;

    /// The bar; none without an application context.
    ActionBarSupport* actionBarManager();
    /// The bar once made; none before.
    ActionBarSupport* madeActionBar() const { return mActionBar.get(); }
    /// The view the bar is built in.
    const std::shared_ptr<ActionBarView>& actionBarView() const { return mActionBarView; }
    /// Runs the action of a tapped bar button on the selected tab's page.
    void actionBarButtonPressed(const ActionBarButtonView& button);
    /// The bar's colours follow the colour theme.
    void setButtonColors();
    /// Opens the compare-versions page for the selected tab's selected verses; nothing without them.
    void showCompareVersions();

    void actionPlayPressed();
    /// Repeats the selection: the repeat mode becomes "repeat selection" over a copy of it.
    void actionPlayRepeatPressed();
    void actionVerseOnTextPressed();
    void actionHighlightPressed();
    void actionNotePressed();
    void actionBookmarkPressed();
    void actionCopyPressed();
    void actionSharePressed();
    /// A colour of the colour bar, given by its index text ("1" for the first); and its clear button.
    void colorButtonPressed(const common::String& colorIndex);
    void clearHighlightingPressed();
    /// Selects the assistant tab when the tabs have one.
    void askAssistantAction();
    /// The action bar's More: the overflow menu of compare and assistant, on the More button.
    void showActionOverflowOptions();
    /// The overflow menus' width: the compare row's text at 17 points plus 10, at least 143, plus 60.
    double actionOverflowWidth() const;

    /// Whether the selection may be shared as audio or video (then share opens the chooser):
    /// the collection allows either, the chapter has audio and timings, the selection is in pane 1.
    bool shareMediaEnabled() const;
    /// Opens the chooser of text, audio and video as a popover at the share button.
    void showMediaTypeOptions();
    /// The chooser's width: its widest offered row's text at 17 points plus 10, at least 143, plus 60.
    double shareMediaWidth(const common::Features& features) const;

    /// The bar's drawn widget, made with its first use; shown as the screen's views say.
    void* actionBarNativeWidget();
    /// The drawn bar once made; none before.
    ActionBarGtk* actionBarWidget() const { return mActionBarWidget.get(); }
    /// The drawn bar shows or hides (nothing before it is drawn).
    void setWidgetShown(bool shown);

private:
    RizezivorViewController& mScreen;
    std::unique_ptr<ActionBarSupport> mActionBar;
    const std::shared_ptr<ActionBarView> mActionBarView = std::make_shared<ActionBarView>();
    std::unique_ptr<ActionBarGtk> mActionBarWidget;
};

}  // namespace app
