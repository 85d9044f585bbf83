/*
 * Stacks the pages from the top down. With autoScales and a width of 600, two pages of 300 by 400
 * scale by 2: they lie at y 0 and 808, and the content is 1608 high.
 */
#include "platform/ui/PdfView.h"

#include <cmath>

namespace platform {

const common::String PdfView::NoDocumentText{u"No document"};

std::vector<Rect> PdfView::pageRects(double width) const {
    std::vector<Rect> rects;
    // A NaN or infinite width would spread into every rectangle.
    if (!document || !std::isfinite(width) || width <= 0) return rects;
    double y = 0;
    for (int i = 0; i < document->pageCount(); ++i) {
        const PdfDocument::PageSize size = document->pageSize(i);
        // A page of no width has nothing to scale: it takes no room.
        const double scale = autoScales ? (size.width > 0 ? width / size.width : 0) : 1;
        if (i > 0) y += PageGap;
        rects.push_back(Rect{0, y, size.width * scale, size.height * scale});
        y += size.height * scale;
    }
    return rects;
}

double PdfView::contentHeight(double width) const {
    const std::vector<Rect> rects = pageRects(width);
    return rects.empty() ? 0 : rects.back().y + rects.back().height;
}

}  // namespace platform
