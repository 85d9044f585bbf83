#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class PopplerLibrary;

/// A PDF document read from a file (with poppler, loaded on first use: PopplerLibrary): its pages and their sizes in points. A
/// file that cannot be read whole as a PDF document (missing, truncated, not a PDF) gives none.
/// Main thread only.
class PdfDocument {
public:
    struct PageSize {
        double width = 0;
        double height = 0;
    };

    /// The document of the file; none (logged with the reason) when it cannot be read.
    static std::shared_ptr<PdfDocument> open(const std::filesystem::path& file);
    /// The same through the given library, which must outlive the document; none when the
    /// library could not be loaded.
    static std::shared_ptr<PdfDocument> open(const std::filesystem::path& file, const PopplerLibrary& library);

    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int pageCount() const { return static_cast<int>(mSizes.size()); }
    /// The size of a page in points; zero for an index out of range.
    PageSize pageSize(int index) const;
    /// The title the document carries; null when it has none.
    common::String title() const;
    /// Draws the page into a cairo context (a cairo_t*) at the context's scale.
    void renderPage(int index, void* cairoContext) const;

private:
    PdfDocument(void* document, const PopplerLibrary& library);

    void* mDocument;
    const PopplerLibrary& mLibrary;
    std::vector<PageSize> mSizes;
};

}  // namespace platform
