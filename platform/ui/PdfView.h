#pragma once

#include "platform/ui/PdfDocument.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {

/// Shows a PDF document's pages one below the other, scrolling. With autoScales each page is
/// scaled to the view's width (and again whenever the width changes); without a document it
/// says so ("No document"). The view fills its parent when it resizes with it.
class PdfView : public View {
public:
    /// The space between two pages, in points.
    static constexpr double PageGap = 8;
    /// What the view shows in place of a document it does not have.
    static const common::String NoDocumentText;

    std::shared_ptr<PdfDocument> document;
    bool autoScales = false;
    /// Follows its parent's width and height.
    bool resizesWithParent = false;

    /// Where each page lies for a view of that width: fitted to the width when autoScales is
    /// set, else at its own size; PageGap between pages. Empty without a document or width.
    std::vector<Rect> pageRects(double width) const;
    /// The height of all pages for that width.
    double contentHeight(double width) const;

    /// The GtkWidget* that draws the view; made once, kept by the view.
    void* nativeWidget();
    ~PdfView() override;

private:
    void* mNativeWidget = nullptr;
};

}  // namespace platform
