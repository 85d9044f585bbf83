#pragma once

#include "platform/ui/ShareSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GtkScreenWindow;

/// The share sheet of a GTK window: a popover menu at the anchor's drawn widget (the window's
/// centre without one), driven by the keyboard (arrows, Enter; Escape closes); a copy is
/// confirmed by a short note at the same place, a file is saved through the file chooser and
/// opened with the desktop's default program, and failures are shown in a dialog.
class GtkShareSheet : public ShareSheet {
public:
    explicit GtkShareSheet(GtkScreenWindow& window);
    ~GtkShareSheet() override;
    GtkShareSheet(const GtkShareSheet&) = delete;
    GtkShareSheet& operator=(const GtkShareSheet&) = delete;

    void present(const ShareSheetRequest& request) override;

    /// For tests: the menu's popover (a GtkWidget*) while it is shown, else nullptr.
    void* menuWidget() const;
    /// For tests: the text of the confirmation shown now; empty when none is.
    std::string confirmationText() const;
    /// Runs the row at `index` of the menu shown last, as its menu item does.
    void activateRow(int index);

protected:
    void confirm(const common::String& message) override;
    void showError(const common::String& message) override;
    void saveAs(const std::filesystem::path& file, const ShareLabels& labels) override;
    bool openFile(const std::filesystem::path& file) override;

private:
    struct Native;
    std::unique_ptr<Native> mNative;
    ShareSheetRequest mRequest;
    /// Whether the menu shown has been answered (a row chosen, or its closing told).
    bool mAnswered = false;
    std::vector<ShareRow> mRows;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace platform
