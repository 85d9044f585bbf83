#pragma once

#include "imprint/editing/EditTextBaseViewController.h"

namespace app {

/// The app's text-editing screen of the text-over-image editor: the library's screen, titled
/// and coloured from the editor's configuration.
class IMREditTextViewController : public imprint::EditTextBaseViewController {
public:
    IMREditTextViewController();
};

}  // namespace app
