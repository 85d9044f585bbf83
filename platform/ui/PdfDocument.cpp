/*
 * Opens a PDF through the loaded poppler functions and reads all page sizes once, in the
 * constructor, so that layout needs no further poppler calls. Pages themselves are fetched afresh
 * for each drawing and released after it.
 */
#include "platform/ui/PdfDocument.h"

#include "common/lang/Log.h"
#include "platform/ui/PopplerLibrary.h"

#include <poppler.h>

namespace platform {

std::shared_ptr<PdfDocument> PdfDocument::open(const std::filesystem::path& file) {
    return open(file, PopplerLibrary::shared());
}

std::shared_ptr<PdfDocument> PdfDocument::open(const std::filesystem::path& file, const PopplerLibrary& library) {
    if (!library.available()) {
        KAV_LOG_WARNING("PdfDocument: " + file.filename().string() + " cannot be shown: " + library.error());
        return nullptr;
    }
    GError* error = nullptr;
    GFile* location = g_file_new_for_path(file.c_str());
    PopplerDocument* document = library.documentFromFile(location, &error);
    g_object_unref(location);
    // A null document is the failure signal; the error is only read for its message and may be
    // unset.
    if (!document) {
        KAV_LOG_WARNING("PdfDocument: " + file.filename().string() + " cannot be read as a PDF document: " +
                        (error ? error->message : "no reason given"));
        if (error) g_error_free(error);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. The object takes over the
    // reference to the document and drops it in its destructor.
    return std::shared_ptr<PdfDocument>(new PdfDocument(document, library));
}

PdfDocument::PdfDocument(void* document, const PopplerLibrary& library) : mDocument(document), mLibrary(library) {
    auto* poppler = static_cast<PopplerDocument*>(mDocument);
    const int pages = mLibrary.pageCount(poppler);
    // A page poppler cannot give still adds a zero size, so that positions in mSizes stay equal to
    // page numbers and pageCount() matches poppler's count.
    for (int i = 0; i < pages; ++i) {
        PopplerPage* page = mLibrary.page(poppler, i);
        PageSize size;
        if (page) {
            mLibrary.pageSize(page, &size.width, &size.height);
            g_object_unref(page);
        }
        mSizes.push_back(size);
    }
}

PdfDocument::~PdfDocument() { g_object_unref(static_cast<PopplerDocument*>(mDocument)); }

PdfDocument::PageSize PdfDocument::pageSize(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    return mSizes[static_cast<std::size_t>(index)];
}

common::String PdfDocument::title() const {
    // The string belongs to the caller, so it is copied into the result and then freed.
    gchar* title = mLibrary.title(static_cast<PopplerDocument*>(mDocument));
    if (!title) return common::String::null();
    common::String result = common::String::fromUtf8(title);
    g_free(title);
    return result;
}

void PdfDocument::renderPage(int index, void* cairoContext) const {
    // An index out of range or a null context draws nothing.
    if (index < 0 || index >= pageCount() || !cairoContext) return;
    PopplerPage* page = mLibrary.page(static_cast<PopplerDocument*>(mDocument), index);
    if (!page) return;
    mLibrary.render(page, static_cast<cairo_t*>(cairoContext));
    g_object_unref(page);
}

}  // namespace platform
