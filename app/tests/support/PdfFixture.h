/*
 * Fills a temporary folder with generated PDFs, registers documents that refer to them in the
 * library, and points the app's run-time assets path at that folder. The listed documents differ
 * in one respect each: complete, without a title, cut short, without a stored name, or stored
 * outside the assets folder. The base fixture must be set up first, because listDocument reaches
 * the library through its context, and torn down last for the same reason.
 */
#pragma once
// PDF files made for the tests with cairo (two pages of different sizes, with text), a truncated
// copy, and a run-time assets folder of their own listing them as the publication's documents.

#include "ReaderPagesFixture.h"

#include "TempFolder.h"
#include "common/media/Document.h"
#include "common/media/Documents.h"
#include "ios/AppLibraryIOS.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace readerpages {

/// Writes a PDF of two pages: 200 by 300 points, then 400 by 200, each with a line of text.
inline void writeTwoPagePdf(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 200, 300);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 18);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.6);
    cairo_rectangle(cr, 20, 20, 160, 60);
    cairo_fill(cr);
    cairo_move_to(cr, 20, 140);
    cairo_show_text(cr, "Page one");
    cairo_show_page(cr);
    // Cairo takes a new page size only before anything is drawn on that page, so this stands
    // between the first cairo_show_page and the second page's text. The font and colour set
    // earlier still apply, as they belong to the context and not to the page.
    cairo_pdf_surface_set_size(surface, 400, 200);
    cairo_move_to(cr, 20, 100);
    cairo_show_text(cr, "Page two");
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing the surface writes out the end of the PDF, so the file is complete when the
    // function returns and can be copied straight away.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

/// A copy of the file's first half.
inline void writeTruncatedCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division rounds down: 1001 bytes give a copy of 500. A PDF keeps its cross-reference
    // table and trailer at the end, so the half lacks them. The temporary stream closes at the end
    // of the statement, which flushes the copy to disk.
    std::ofstream(to, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
}

class PdfFixture : public ReaderPagesFixture {
protected:
    void SetUp() override {
        ReaderPagesFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // lines below would go on without a loaded context.
        if (IsSkipped()) return;
        assets = root.path / "assets";
        std::filesystem::create_directories(assets);
        writeTwoPagePdf(assets / "guide-stored.pdf");
        writeTruncatedCopy(assets / "guide-stored.pdf", assets / "broken-stored.pdf");
        std::ofstream(assets / "plain.txt") << "not a PDF";
        writeTwoPagePdf(root.path / "outside.pdf");
        listDocument(u"guide.pdf", u"guide-stored.pdf", u"Reader's guide");
        // Shares its stored file with guide.pdf, so the two entries differ only in name and title.
        listDocument(u"untitled.pdf", u"guide-stored.pdf", nullptr);
        listDocument(u"broken.pdf", u"broken-stored.pdf", u"Broken");
        listDocument(u"nostored.pdf", nullptr, u"No stored name");
        listDocument(u"escape.pdf", u"../outside.pdf", u"Escape");
        // Has to be read before the next line overwrites it; TearDown puts this value back.
        savedRuntime = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = assets;
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped, and then there may be no context and
        // no saved path to restore.
        if (context()) {
            app::runtimeAssetsUrl() = savedRuntime;
            context()->getLibrary()->getDocuments().clear();
        }
        ReaderPagesFixture::TearDown();
    }
    void listDocument(const char16_t* name, const char16_t* stored, const char16_t* title) {
        auto document = std::make_shared<common::Document>();
        document->setFilename(common::String(name), false);
        // The flag picks which name is set: false for the listed name, true for the stored one. A
        // null argument leaves that property unset.
        if (stored) document->setFilename(common::String(stored), true);
        if (title) document->setTitle(common::String(title));
        context()->getLibrary()->getDocuments().add(document);
    }

    testsupport::TempFolder root;
    std::filesystem::path assets;
    std::optional<std::filesystem::path> savedRuntime;
};

}  // namespace readerpages
