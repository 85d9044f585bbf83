/*
 * Shows one listed PDF from the assets folder. When the page loads, the link is looked up in the
 * library, the stored name is checked, and the path is built from the assets folder and that name.
 * Each failed step returns early without a PDF view, and nativeContentWidget() then gives null.
 */
#include "webpanes/PDFFileViewController.h"

#include "context/Vedodurod.h"
#include "webpanes/ScreenExit.h"
#include "common/lang/Log.h"
#include "common/media/Document.h"
#include "common/media/Documents.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/Button.h"
#include "platform/ui/PdfView.h"

#include <filesystem>

namespace app {

using common::String;

bool PDFFileViewController::isPlainFileName(const String& name) {
    if (name.isNull() || name.isEmpty() || name == u"." || name == u"..") return false;
    for (char16_t c : name.view()) {
        // The control characters below 0x20 include NUL. "notes.pdf" passes, while "a/notes.pdf"
        // is refused at the slash.
        if (c < 0x20 || c == 0x7f || c == u'/' || c == u'\\') return false;
    }
    return true;
}

void PDFFileViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // The callback holds the page weakly, so it does not keep the page alive and does nothing once
    // it is gone.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    customBackButton = setCustomBackButton([weak] {
        if (auto page = weak.lock()) leaveScreen(*page, true);
    });
    // Set before the lookups, so an early return still leaves a title.
    navigationItem().title = link;
    const auto& library = rizezivor->getLibrary();
    if (!library) return;
    auto document = library->getDocuments().getFromFilename(link);
    if (!document) return;
    const String stored = document->getFilename(true);
    // The stored name comes from the publication: it may name a file of the assets folder only.
    if (!isPlainFileName(stored)) {
        if (!stored.isNull() && !stored.isEmpty()) KAV_LOG_WARNING(u"PDFFileViewController: a stored file name that leaves its folder was refused");
        return;
    }
    navigationItem().title = document->getTitle().isNull() || document->getTitle().isEmpty() ? link : document->getTitle();
    const String assets = Vedodurod::getBaseAssetsPath();
    if (assets.isNull() || assets.isEmpty()) {
        KAV_LOG_WARNING("File not found in bundle " + link.toUtf8());
        return;
    }
    mPdfView = std::make_shared<platform::PdfView>();
    mPdfView->document = platform::PdfDocument::open(std::filesystem::path(assets.toUtf8()) / stored.toUtf8());
    mPdfView->autoScales = true;
    mPdfView->resizesWithParent = true;
    mPdfView->accessibilityIdentifier = "PDF Document View";
}

void* PDFFileViewController::nativeContentWidget() { return mPdfView ? mPdfView->nativeWidget() : nullptr; }

}  // namespace app
