#pragma once

#include "platform/ui/View.h"
#include "common/text/String.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// One thing offered for sharing: a text, or a local file (an audio clip, a video, a picture).
struct ShareItem {
    enum class Kind { text, audio, video, image };
    Kind kind = Kind::text;
    common::String text;
    std::filesystem::path file;

    bool isFile() const { return kind != Kind::text; }
};

/// What the reader can do with an item.
enum class ShareAction { copyText, sendByEmail, saveAs, copyFile, open };

/// One entry of the menu: the action on one item, under its label.
struct ShareRow {
    ShareAction action = ShareAction::copyText;
    std::size_t item = 0;
    common::String label;
    friend bool operator==(const ShareRow&, const ShareRow&) = default;
};

/// The menu's texts; plain English unless the app has its own interface strings for them.
struct ShareLabels {
    common::String copy = u"Copy";
    common::String sendByEmail = u"Send by Email";
    common::String saveAs = u"Save As\u2026";
    common::String open = u"Open";
    /// The rows of a text shared after a file (the link beside a clip or video), so that the
    /// menu does not offer two rows of the same name.
    common::String copyLink = u"Copy Link";
    common::String sendLinkByEmail = u"Send Link by Email";
    common::String textCopied = u"Text copied";
    common::String fileCopied = u"Copied";
    common::String saveFailed = u"The file could not be saved.";
    common::String openFailed = u"The file could not be opened.";
    common::String mailFailed = u"No mail program could be opened.";
};

/// What the sheet is asked to offer. File items are local files the caller has checked.
struct ShareSheetRequest {
    std::vector<ShareItem> items;
    /// The view the menu points at; none: the window's centre.
    std::shared_ptr<View> anchor;
    /// The spot of the anchor it points at, in the anchor's own coordinates (a tapped verse);
    /// none: the whole anchor.
    std::optional<Rect> anchorRect;
    ShareLabels labels;
    /// Opens an address outside the app (the mail program for "mailto:"); false when it did not.
    std::function<bool(const common::String&)> openAddress;
    /// Told once the menu has gone: whether the reader chose a row (told after its action ran)
    /// or closed it without one.
    std::function<void(bool chosen)> closed;
};

/// The desktop's share sheet: a menu of what can be done with the items (copy, send by e-mail,
/// save, open). The choices are decided here, without a window; a subclass shows the menu and
/// does what needs the desktop (the save dialog, the default program, the confirmation).
/// Main thread only.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    /// Shows the menu for the request; nothing when it offers nothing.
    virtual void present(const ShareSheetRequest& request) = 0;

    /// The menu's rows, item by item: a text can be copied and sent by e-mail, a file saved,
    /// copied and opened. A text after a file is the link beside it: its rows say so.
    static std::vector<ShareRow> rowsFor(const ShareSheetRequest& request);
    /// A "mailto:" address with no recipient and the text as its body, every byte outside the
    /// unreserved characters percent-encoded and line breaks sent as CR LF.
    static common::String mailtoAddress(const common::String& body);

    /// Does what the row says; false when it could not (the reader is told on screen).
    bool choose(const ShareSheetRequest& request, const ShareRow& row);

    /// The process's sheet: the installed one, else one that only logs.
    static ShareSheet& shared();
    /// Installs the sheet (the caller keeps it alive); nullptr puts the logging one back.
    static void setShared(ShareSheet* sheet);

protected:
    /// A short confirmation the reader sees (after a copy).
    virtual void confirm(const common::String& message) = 0;
    /// A failure the reader must know about.
    virtual void showError(const common::String& message) = 0;
    /// Asks where to save the file and copies it there.
    virtual void saveAs(const std::filesystem::path& file, const ShareLabels& labels) = 0;
    /// Opens the file with the desktop's default program.
    virtual bool openFile(const std::filesystem::path& file) = 0;
};

}  // namespace platform
