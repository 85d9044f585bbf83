// The PDF page in a real window: the document fitted to the window's width, again after the
// window widens, and "No document" for a file that cannot be read. Skips without a display.
#include "../support/PdfFixture.h"
#include "../support/WidgetPicture.h"

#include "webpanes/PDFFileViewController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PdfView.h"

#include <gtk/gtk.h>

namespace {

class PdfWindowTest : public readerpages::WindowFixture<readerpages::PdfFixture> {
protected:
    static std::shared_ptr<app::PDFFileViewController> pageFor(const char16_t* link) {
        auto page = std::make_shared<app::PDFFileViewController>();
        page->link = link;
        return page;
    }
    /// The pages widget inside the view's scrolled window.
    static GtkWidget* pagesOf(void* view) {
        // GTK puts a child that cannot scroll by itself into a viewport, so the direct child may
        // be that wrapper; both arrangements lead to the pages widget.
        GtkWidget* child = gtk_scrolled_window_get_child(GTK_SCROLLED_WINDOW(view));
        return GTK_IS_VIEWPORT(child) ? gtk_viewport_get_child(GTK_VIEWPORT(child)) : child;
    }
};

TEST_F(PdfWindowTest, TheDocumentFillsTheWindowWidthAndFollowsItsResizing) {
    auto page = pageFor(u"guide.pdf");
    platform::GtkScreenWindow window(platform::NavigationController::create(page));
    auto* gtkWindow = GTK_WINDOW(window.nativeWindow());
    gtk_window_set_default_size(gtkWindow, 400, 500);
    window.show();
    ASSERT_TRUE(page->pdfView());
    auto* view = static_cast<GtkWidget*>(page->pdfView()->nativeWidget());
    ASSERT_TRUE(GTK_IS_SCROLLED_WINDOW(view));
    EXPECT_STREQ(gtk_widget_get_name(view), "PDF Document View");
    GtkWidget* pages = pagesOf(view);
    // The height is checked against the one the view computes for the width it really got. A width
    // of zero means no layout yet and must not count as fitted. One pixel of difference is allowed
    // because widget sizes are whole numbers and the computed height is not.
    auto fitted = [&] {
        const int width = gtk_widget_get_width(pages);
        return width > 0 && std::abs(gtk_widget_get_height(pages) - page->pdfView()->contentHeight(width)) <= 1;
    };
    // Layout happens while events are processed, so the sizes can be read only after waiting for
    // them.
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil(fitted, 5000));
    // Taken after the first fit; read earlier it could be zero, and the last comparison would then
    // prove nothing.
    const int narrow = gtk_widget_get_height(pages);
    readerpages::saveWindowPicture(window.nativeWindow(), "pdf-page.png");

    gtk_window_set_default_size(gtkWindow, 700, 500);
    // The old layout still counts as fitted just after the resize, so the wait also asks for a
    // width above 600; otherwise it could end before anything had changed.
    ASSERT_TRUE(platform::GtkScreenWindow::processEventsUntil(
        [&] { return gtk_widget_get_width(pages) > 600 && fitted(); }, 5000));
    EXPECT_GT(gtk_widget_get_height(pages), narrow) << "wider pages are taller";
}

TEST_F(PdfWindowTest, AFileThatCannotBeReadSaysSoOnScreen) {
    auto page = pageFor(u"broken.pdf");
    platform::GtkScreenWindow window(platform::NavigationController::create(page));
    window.show();
    platform::GtkScreenWindow::processEvents(100);
    ASSERT_TRUE(page->pdfView());
    // The page keeps its view object even when the document cannot be read, but the widget shown
    // for the page is then a label.
    auto* label = static_cast<GtkWidget*>(window.contentWidget(*page));
    ASSERT_TRUE(label && GTK_IS_LABEL(label));
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(label)), platform::PdfView::NoDocumentText.toUtf8());
    // Being mapped shows that the label is on screen, not merely created with the right text.
    EXPECT_TRUE(gtk_widget_get_mapped(label));
}

}  // namespace
