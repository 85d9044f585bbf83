#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace platform {
class Button;
class PdfView;
}  // namespace platform

namespace app {

/// The page of one PDF document of the publication, under the document's title, with a back
/// button. The document is the one the app definition lists under the file name `link`; its
/// file lies in the run-time assets folder under its stored name, which must be one plain file
/// name. A file that cannot be read as a PDF shows "No document". The reading screen opens it
/// from its document menu entries (documentButtonPressed). Main thread only.
class PDFFileViewController : public CommonViewController {
public:
    /// The document's file name as the app definition lists it; set by the opener.
    common::String link{u""};
    std::shared_ptr<platform::Button> customBackButton;
    /// The view showing the document; none when no listed document or file applies.
    const std::shared_ptr<platform::PdfView>& pdfView() const { return mPdfView; }

    void viewDidLoad() override;
    void* nativeContentWidget() override;

    /// True for a stored file name that names a file right in its folder: not empty, no "/",
    /// "\", NUL or other control character, and not "." or "..".
    static bool isPlainFileName(const common::String& name);

private:
    std::shared_ptr<platform::PdfView> mPdfView;
};

}  // namespace app
