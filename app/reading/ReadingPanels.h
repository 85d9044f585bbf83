#pragma once

#include "common/text/String.h"

#include <memory>

namespace app {

class RizezivorViewController;
class SettingsViewController;

/// The lists and panels the reading screen opens over itself: the bookmark, note and highlight
/// lists and the history (pushed on its navigation), the account screens, the settings (a window
/// of their own, one at a time) and the text size and theme panel (a popover). One per reading
/// screen, which it reads; main thread only.
class ReadingPanels {
public:
    explicit ReadingPanels(RizezivorViewController& screen);
    ReadingPanels(const ReadingPanels&) = delete;
    ReadingPanels& operator=(const ReadingPanels&) = delete;

    void displayBookmarkList();
    void displayNoteList();
    void displayHighlightList();
    void displayHistoryList();
    void displayUserAccounts();
    void displaySettingsList();
    /// The text-size and theme panel as a 300 by 100 popover on the screen's anchor label, else
    /// at the bar's text-size button or the More button it went into.
    void displayTextSizePopover();
    /// The settings screen last opened (shown as a window of its own); null before the first.
    const std::shared_ptr<SettingsViewController>& settingsScreen() const { return mSettingsScreen; }

private:
    void displayAnnotationList(const common::String& annotationType);

    RizezivorViewController& mScreen;
    std::shared_ptr<SettingsViewController> mSettingsScreen;
};

}  // namespace app
