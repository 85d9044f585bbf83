#pragma once

#include "common/lang/RuntimeLibrary.h"

#include <cairo.h>
#include <gio/gio.h>

#include <string>

// The library's two object types, as its headers declare them (which only the sources include).
typedef struct _PopplerDocument PopplerDocument;
typedef struct _PopplerPage PopplerPage;

namespace platform {

/// The PDF library behind PdfDocument, loaded when the first PDF document is opened instead of
/// with the program: it and the libraries it pulls in (poppler itself, NSS, OpenJPEG, lcms) would
/// otherwise be loaded and relocated before the first page shows, for the few publications that
/// list PDF documents. Gives PdfDocument the few entry points it calls.
class PopplerLibrary : public common::RuntimeLibrary {
public:
    /// The run-time name of the library the headers describe.
    static constexpr const char* DefaultName = "libpoppler-glib.so.8";

    /// The process's instance of DefaultName, loaded on first use (thread-safe) and kept for the
    /// rest of the process. A failure to load is logged once.
    static const PopplerLibrary& shared();

    /// Loads the named library (never unloaded again); available() says whether that worked.
    explicit PopplerLibrary(const std::string& name);
    ~PopplerLibrary();
    /// The library's own calls; only valid when available().
    PopplerDocument* documentFromFile(GFile* file, GError** error) const { return mNewFromGfile(file, nullptr, nullptr, error); }
    int pageCount(PopplerDocument* document) const { return mGetNPages(document); }
    PopplerPage* page(PopplerDocument* document, int index) const { return mGetPage(document, index); }
    gchar* title(PopplerDocument* document) const { return mGetTitle(document); }
    void pageSize(PopplerPage* page, double* width, double* height) const { mGetSize(page, width, height); }
    void render(PopplerPage* page, cairo_t* cairo) const { mRender(page, cairo); }

private:
    bool resolveAll();

    PopplerDocument* (*mNewFromGfile)(GFile*, const char*, GCancellable*, GError**) = nullptr;
    int (*mGetNPages)(PopplerDocument*) = nullptr;
    PopplerPage* (*mGetPage)(PopplerDocument*, int) = nullptr;
    gchar* (*mGetTitle)(PopplerDocument*) = nullptr;
    void (*mGetSize)(PopplerPage*, double*, double*) = nullptr;
    void (*mRender)(PopplerPage*, cairo_t*) = nullptr;
};

}  // namespace platform
