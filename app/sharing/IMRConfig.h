#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <memory>

namespace app {

class IMRTextViewDelegate;
class SharingDelegate;

/// The shared configuration of the text-over-image editor: where its navigation screen comes
/// from, what it is to show (filled before it opens) and its hosts. The editor itself is not
/// built here; its pictures, fonts and theme have no least form. Main thread only.
class IMRConfig {
public:
    static IMRConfig& instance();

    common::String storyboardName{u"IMR"};
    /// The editor's own resources; the desktop's storyboard table needs no separate bundle.
    common::String bundle{u""};
    common::String viewControllerName{u"IMRNavController"};

    // What the editor shows: the text, its reference and deep link (each empty when none),
    // the writing direction, the default font and whether this is a container app.
    common::String text{u""};
    common::String reference{u""};
    common::String link{u""};
    bool rtl = false;
    common::String defaultFont{u""};
    bool containerApp = false;
    /// The picture the text is drawn over; empty when none is configured.
    std::filesystem::path backgroundPicture;

    /// The host while the editor is open (held strongly, as the editor needs it until it closes).
    std::shared_ptr<IMRTextViewDelegate> textViewDelegate;
    /// The host that makes videos; none when the last preparation's collection allows none.
    std::shared_ptr<SharingDelegate> sharingDelegate;

    /// The editor has closed: its hosts are let go, so that no page or pane stays alive (or
    /// keeps a permission) through the shared configuration.
    void clearHosts();
};

}  // namespace app
