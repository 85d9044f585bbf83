// The GTK side of the PDF view: a scrolled column of pages, each drawn by poppler into the
// room the view's width gives it (height for width), only where it is in sight.
#include "platform/ui/PdfView.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

// Outside the anonymous namespace: the widget's instance struct, which has external linkage,
// holds a pointer to it.
struct KavPdfPagesData {
    // Weak because the PdfView holds a reference to the widget that contains this; a shared
    // pointer back would keep both alive for good.
    std::weak_ptr<platform::View> model;
};

namespace {

// Gives null after dispose, once the view is gone, or when the model is no PdfView. The callers
// then measure zero and draw nothing.
std::shared_ptr<platform::PdfView> pdfModelOf(KavPdfPagesData* data) {
    return data ? std::dynamic_pointer_cast<platform::PdfView>(data->model.lock()) : nullptr;
}

}  // namespace

G_BEGIN_DECLS
#define KAV_TYPE_PDF_PAGES (kav_pdf_pages_get_type())
G_DECLARE_FINAL_TYPE(KavPdfPages, kav_pdf_pages, KAV, PDF_PAGES, GtkWidget)
G_END_DECLS

struct _KavPdfPages {
    GtkWidget parent_instance;
    // GObject allocates this struct as zeroed memory and runs no C++ constructors, so the C++
    // member lives behind a pointer made in init and deleted in dispose.
    KavPdfPagesData* data;
};

G_DEFINE_TYPE(KavPdfPages, kav_pdf_pages, GTK_TYPE_WIDGET)

static GtkSizeRequestMode kav_pdf_pages_request_mode(GtkWidget*) { return GTK_SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

// The height follows from the width. Without a given width (GTK passes -1) the first page's own
// width is used. Rounding up keeps the last page whole: a content height of 841.2 asks for 842.
// Minimum and natural height are equal, so the scrolled window scrolls the column instead of
// squeezing it.
static void kav_pdf_pages_measure(GtkWidget* widget, GtkOrientation orientation, int forSize, int* minimum,
                                  int* natural, int*, int*) {
    auto model = pdfModelOf(KAV_PDF_PAGES(widget)->data);
    *minimum = *natural = 0;
    if (!model || !model->document) return;
    if (orientation == GTK_ORIENTATION_HORIZONTAL) {
        // Any width will do: the pages are fitted to it.
        *minimum = 1;
        *natural = static_cast<int>(model->document->pageSize(0).width);
        return;
    }
    const double width = forSize > 0 ? forSize : model->document->pageSize(0).width;
    *minimum = *natural = static_cast<int>(std::ceil(model->contentHeight(width)));
}

static void kav_pdf_pages_snapshot(GtkWidget* widget, GtkSnapshot* snapshot) {
    auto model = pdfModelOf(KAV_PDF_PAGES(widget)->data);
    if (!model || !model->document) return;
    const double width = gtk_widget_get_width(widget);
    // Only the pages in sight are drawn: the scrolled window's adjustment gives the stretch.
    double top = 0;
    double bottom = gtk_widget_get_height(widget);
    if (GtkWidget* scroller = gtk_widget_get_ancestor(widget, GTK_TYPE_SCROLLED_WINDOW)) {
        GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
        // The adjustment counts from the top of the column, as the page rectangles do. At value
        // 500 with a page size of 800 the stretch is 500 to 1300, so a page starting at 1400 is
        // skipped.
        top = gtk_adjustment_get_value(adjustment);
        bottom = top + gtk_adjustment_get_page_size(adjustment);
    }
    const std::vector<platform::Rect> pages = model->pageRects(width);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const platform::Rect& page = pages[i];
        if (page.y + page.height < top || page.y > bottom || page.width <= 0 || page.height <= 0) continue;
        graphene_rect_t bounds = GRAPHENE_RECT_INIT(static_cast<float>(page.x), static_cast<float>(page.y),
                                                    static_cast<float>(page.width), static_cast<float>(page.height));
        cairo_t* cr = gtk_snapshot_append_cairo(snapshot, &bounds);
        // PDF pages usually do not paint their own background, so white paper is laid down first.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        const platform::PdfDocument::PageSize size = model->document->pageSize(static_cast<int>(i));
        // The origin moves to the page's corner before scaling, so the offset itself is not
        // scaled. A page 595 units wide shown 1190 wide is then drawn at a scale of 2.
        cairo_translate(cr, page.x, page.y);
        cairo_scale(cr, page.width / size.width, page.height / size.height);
        model->document->renderPage(static_cast<int>(i), cr);
        cairo_destroy(cr);
    }
}

static void kav_pdf_pages_size_allocate(GtkWidget* widget, int, int, int) { gtk_widget_queue_draw(widget); }

// GTK may dispose an object more than once. Clearing the pointer makes a second delete harmless
// and lets pdfModelOf notice that the data is gone.
static void kav_pdf_pages_dispose(GObject* object) {
    KavPdfPages* self = KAV_PDF_PAGES(object);
    delete self->data;
    self->data = nullptr;
    G_OBJECT_CLASS(kav_pdf_pages_parent_class)->dispose(object);
}

static void kav_pdf_pages_class_init(KavPdfPagesClass* klass) {
    GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
    widgetClass->get_request_mode = kav_pdf_pages_request_mode;
    widgetClass->measure = kav_pdf_pages_measure;
    widgetClass->snapshot = kav_pdf_pages_snapshot;
    widgetClass->size_allocate = kav_pdf_pages_size_allocate;
    G_OBJECT_CLASS(klass)->dispose = kav_pdf_pages_dispose;
}

static void kav_pdf_pages_init(KavPdfPages* self) { self->data = new KavPdfPagesData(); }

// A snapshot holds only the pages that were in sight when it was made, so scrolling must ask for a
// new one or the pages coming in would be blank.
static void kav_pdf_pages_redraw_on_scroll(GtkAdjustment*, gpointer pages) { gtk_widget_queue_draw(GTK_WIDGET(pages)); }

namespace platform {

// Builds the widget once and then returns the same one without looking at the document again.
// Before GTK is initialized it gives null and stores nothing, so a later call can still succeed.
void* PdfView::nativeWidget() {
    if (mNativeWidget) return mNativeWidget;
    if (!gtk_is_initialized()) return nullptr;
    GtkWidget* root = nullptr;
    if (!document) {
        root = gtk_label_new(NoDocumentText.toUtf8().c_str());
    } else {
        root = gtk_scrolled_window_new();
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(root), autoScales ? GTK_POLICY_NEVER : GTK_POLICY_AUTOMATIC,
                                       GTK_POLICY_AUTOMATIC);
        auto* pages = KAV_PDF_PAGES(g_object_new(KAV_TYPE_PDF_PAGES, nullptr));
        // This needs the PdfView to be owned by a shared_ptr already; otherwise the link is empty
        // and the pages stay blank.
        pages->data->model = weak_from_this();
        gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(root), GTK_WIDGET(pages));
        g_signal_connect_object(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(root)), "value-changed",
                                G_CALLBACK(kav_pdf_pages_redraw_on_scroll), pages, GConnectFlags(0));
    }
    if (!accessibilityIdentifier.empty()) gtk_widget_set_name(root, accessibilityIdentifier.c_str());
    gtk_widget_set_hexpand(root, resizesWithParent);
    gtk_widget_set_vexpand(root, resizesWithParent);
    // Sinking the floating reference makes it this view's own, so the widget survives being taken
    // out of its parent until the destructor releases it.
    mNativeWidget = g_object_ref_sink(root);
    return mNativeWidget;
}

PdfView::~PdfView() {
    // A parent may still hold the widget after this. Its pages then find no model and draw
    // nothing.
    if (mNativeWidget) g_object_unref(mNativeWidget);
}

}  // namespace platform
