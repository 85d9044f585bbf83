#pragma once

#include "common/text/String.h"

namespace app {

/// The shared configuration of the text-over-image editor: where its navigation screen comes
/// from. The editor's texts, pictures and fonts are filled by the sharing part before it opens;
/// their least form holds none. Main thread only.
class IMRConfig {
public:
    static IMRConfig& instance();

    common::String storyboardName{u"IMR"};
    /// The editor's own resources; the desktop's storyboard table needs no separate bundle.
    common::String bundle{u""};
    common::String viewControllerName{u"IMRNavController"};
};

}  // namespace app
