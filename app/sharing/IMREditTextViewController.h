#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

namespace app {

/// The app's text-editing screen of the text-over-image editor.
/// Its least form: drawn as a plain titled page (the editor is not built).
class IMREditTextViewController : public CommonViewController {
public:
    IMREditTextViewController();
};

}  // namespace app
