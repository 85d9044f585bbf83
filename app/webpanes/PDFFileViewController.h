#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace app {

/// The viewer of a PDF document of the publication.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class PDFFileViewController : public CommonViewController {
public:
    PDFFileViewController();

    /// The document's file name in the publication's assets.
    common::String link{u""};
};

}  // namespace app
