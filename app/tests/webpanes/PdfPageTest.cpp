// The PDF page: which listed document and file it shows, under which title; the documents as
// poppler reads them; and how the view lays the pages out for its width.
#include "../support/LogLines.h"
#include "../support/PdfFixture.h"

#include "webpanes/PDFFileViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/PopplerLibrary.h"

namespace {

using app::PDFFileViewController;
using common::String;
using platform::PdfDocument;
using platform::PdfView;
using platform::Rect;

class PdfPageTest : public readerpages::PdfFixture {};

TEST_F(PdfPageTest, PopplerReadsWholePdfFilesOnly) {
    // The guide fixture has two pages, 200 by 300 and 400 by 200 points; the fitted sizes expected
    // in the layout test below are worked out from these.
    auto document = PdfDocument::open(assets / "guide-stored.pdf");
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pageCount(), 2);
    EXPECT_EQ(document->pageSize(0).width, 200);
    EXPECT_EQ(document->pageSize(0).height, 300);
    EXPECT_EQ(document->pageSize(1).width, 400);
    // An index past the last page gives a zero size instead of failing, so a caller need not check
    // the range first.
    EXPECT_EQ(document->pageSize(5).width, 0) << "no such page";
    // Every refusal comes back as an empty result rather than an exception, so callers have to
    // test it before use.
    for (const char* name : {"broken-stored.pdf", "plain.txt", "absent.pdf"}) {
        EXPECT_FALSE(PdfDocument::open(assets / name)) << name;
    }
}

// The PDF library is loaded when a document is first opened: one that cannot be loaded, or that
// lacks a call the document needs, opens nothing (the view then says "No document") and the log
// says why, naming the library.
TEST_F(PdfPageTest, APdfLibraryThatCannotServeOpensNoDocumentAndSaysWhy) {
    struct Case {
        const char* library;
        const char* reason;
    };
    // The two rows fail at different stages: the first name cannot be loaded at all, the second
    // loads but has no such function. The second row therefore needs GLib on the machine, or its
    // reason would be the first row's.
    const Case cases[] = {
        {"libkav-no-such-pdf.so.8", "cannot load the PDF library libkav-no-such-pdf.so.8"},
        {"libglib-2.0.so.0", "the PDF library libglib-2.0.so.0 lacks poppler_document_new_from_gfile"},
    };
    for (const Case& c : cases) {
        const platform::PopplerLibrary library(c.library);
        EXPECT_FALSE(library.available()) << c.library;
        // Only part of the error is matched, which leaves room for further detail around the
        // reason.
        EXPECT_NE(library.error().find(c.reason), std::string::npos) << library.error();
        LogLines log;
        EXPECT_FALSE(PdfDocument::open(assets / "guide-stored.pdf", library)) << c.library;
        // The reason has to be logged exactly once for each refused document, with the file's name
        // in front of it.
        EXPECT_EQ(log.count(std::string("guide-stored.pdf cannot be shown: ") + c.reason), 1) << c.library;
    }
    // The same file opened through the default library succeeds, which shows that the refusals
    // above come from the library and not from the document.
    const platform::PopplerLibrary poppler(platform::PopplerLibrary::DefaultName);
    ASSERT_TRUE(poppler.available()) << poppler.error();
    auto document = PdfDocument::open(assets / "guide-stored.pdf", poppler);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->pageCount(), 2);
}

TEST_F(PdfPageTest, PagesAreFittedToTheViewWidthOneBelowTheOther) {
    PdfView view;
    EXPECT_TRUE(view.pageRects(400).empty()) << "no document";
    view.document = PdfDocument::open(assets / "guide-stored.pdf");
    view.autoScales = true;
    const double gap = PdfView::PageGap;
    // At width 400 the first page is scaled by 400/200 = 2 to 400 by 600. The second is already
    // 400 wide, keeps its height of 200 and starts one gap below, at 600 + gap.
    EXPECT_EQ(view.pageRects(400), (std::vector<Rect>{{0, 0, 400, 600}, {0, 600 + gap, 400, 200}}));
    // At width 800 the scales are 4 and 2, giving heights 1200 and 400. The gap counts once,
    // between the pages, with none after the last.
    EXPECT_EQ(view.contentHeight(800), 1200 + gap + 400) << "a wider view gives taller pages";
    EXPECT_TRUE(view.pageRects(0).empty());
    // NaN compares false with every number, so a test for widths of zero or less would not catch
    // it by itself.
    EXPECT_TRUE(view.pageRects(std::numeric_limits<double>::quiet_NaN()).empty());
    view.autoScales = false;
    // Without scaling the width passed in has no effect: both pages keep their own size and start
    // at the left edge.
    EXPECT_EQ(view.pageRects(1000), (std::vector<Rect>{{0, 0, 200, 300}, {0, 300 + gap, 400, 200}}));
}

// The listed name is found ignoring case; the stored name must be a file of the assets folder.
TEST_F(PdfPageTest, ThePageShowsTheListedDocumentUnderItsTitle) {
    struct Case {
        const char16_t* link;
        const char16_t* title;
        bool view;
        int pages;
    };
    // A missing title falls back to the link as it was asked for. The broken document still gets
    // its view and title but has no pages, while the last four rows get no view at all.
    const Case cases[] = {
        {u"GUIDE.pdf", u"Reader's guide", true, 2},
        {u"untitled.pdf", u"untitled.pdf", true, 2},
        {u"broken.pdf", u"Broken", true, 0},
        {u"absent.pdf", u"absent.pdf", false, 0},
        {u"nostored.pdf", u"nostored.pdf", false, 0},
        {u"escape.pdf", u"escape.pdf", false, 0},
        {u"", u"", false, 0},
    };
    for (const Case& c : cases) {
        auto page = std::make_shared<PDFFileViewController>();
        // The link has to be set before the view loads, because loading is what turns it into a
        // title and a document.
        page->link = String(c.link);
        page->loadViewIfNeeded();
        const std::string what = String(c.link).toUtf8();
        EXPECT_EQ(page->navigationItem().title, String(c.title)) << what;
        // The back button is required in every row, so a page with nothing to show can still be
        // left.
        ASSERT_TRUE(page->customBackButton) << what;
        ASSERT_EQ(page->pdfView() != nullptr, c.view) << what;
        if (!page->pdfView()) continue;
        EXPECT_TRUE(page->pdfView()->autoScales);
        EXPECT_TRUE(page->pdfView()->resizesWithParent);
        EXPECT_EQ(page->pdfView()->accessibilityIdentifier, "PDF Document View");
        EXPECT_EQ(page->pdfView()->document ? page->pdfView()->document->pageCount() : 0, c.pages) << what;
    }
}

TEST_F(PdfPageTest, StoredNamesThatCouldLeaveTheFolderAreRefused) {
    using namespace std::string_literals;
    // The s suffix keeps the length of each literal. Without it the name with the embedded null
    // would be cut to "guide" and that case would test nothing.
    for (const std::u16string& bad : {u""s, u"."s, u".."s, u"../outside.pdf"s, u"sub/guide.pdf"s, u"sub\\guide.pdf"s,
                                      u"guide\0.pdf"s, u"guide\n.pdf"s}) {
        EXPECT_FALSE(PDFFileViewController::isPlainFileName(String(bad))) << String(bad).toUtf8();
    }
    // Leading dots are refused only when they are the whole name, as in "." and "..", so
    // "..guide.pdf" passes, as do spaces and letters outside ASCII.
    for (const char16_t* good : {u"guide.pdf", u"..guide.pdf", u"Gu\u00efde v2.pdf"}) {
        EXPECT_TRUE(PDFFileViewController::isPlainFileName(String(good))) << String(good).toUtf8();
    }
    EXPECT_FALSE(PDFFileViewController::isPlainFileName(String::null()));
}

TEST_F(PdfPageTest, TheBackButtonLeavesAPageAtTheRootOfItsOwnStack) {
    auto reader = std::make_shared<platform::Screen>();
    auto page = std::make_shared<PDFFileViewController>();
    page->link = u"guide.pdf";
    // The page is the root of its stack, so there is nothing beneath it to go back to; its button
    // has to dismiss the whole presented stack from the reader.
    reader->present(platform::NavigationController::create(page), false);
    ASSERT_TRUE(reader->presentedScreen());
    ASSERT_TRUE(page->customBackButton);
    page->customBackButton->tap();
    EXPECT_FALSE(reader->presentedScreen());
}

}  // namespace
