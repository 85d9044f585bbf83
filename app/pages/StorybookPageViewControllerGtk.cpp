// The storybook page's GTK content: the picture area (the moving picture or the still one) with
// the caption over it, and the pane's web view below.
#include "pages/StorybookPageViewController.h"

#include "webpanes/BasePaneViewController.h"
#include "books/Book.h"
#include "webpanes/KenBurnsTransition.h"
#include "platform/ui/GtkChildPlacement.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace app {

namespace {

// Makes a picture widget from four-byte RGBA pixels, or returns null if the image is empty or its
// buffer is too short. The widget comes back with a floating reference, which the parent that
// takes it will sink.
GtkWidget* storybookStillPicture(const platform::Image& image) {
    const gsize stride = static_cast<gsize>(image.width()) * 4;
    // GTK reads stride times height bytes: an image of 200 by 100 has a stride of 800 and needs
    // 80000 bytes. A shorter buffer would be read past its end.
    if (image.width() <= 0 || image.height() <= 0 || image.rgba().size() < stride * static_cast<gsize>(image.height())) {
        return nullptr;
    }
    // g_bytes_new copies the pixels, so the image need not outlive the widget. The texture keeps
    // the bytes and the picture keeps the texture, which is why both local references are dropped
    // here.
    GBytes* bytes = g_bytes_new(image.rgba().data(), stride * static_cast<gsize>(image.height()));
    GdkTexture* texture = gdk_memory_texture_new(image.width(), image.height(), GDK_MEMORY_R8G8B8A8, bytes, stride);
    g_bytes_unref(bytes);
    GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
    g_object_unref(texture);
    // Cover keeps the proportions and fills the area, cutting off what sticks out.
    gtk_picture_set_content_fit(GTK_PICTURE(picture), GTK_CONTENT_FIT_COVER);
    return picture;
}

constexpr const char* kStorybookPageKey = "kav-storybook-page";

// Finds the page behind a root widget. The result is null once the page is destroyed, as the
// widget may outlive it while something else holds a reference.
std::shared_ptr<StorybookPageViewController> storybookPageOf(GtkWidget* root) {
    auto* weak = static_cast<std::weak_ptr<StorybookPageViewController>*>(g_object_get_data(G_OBJECT(root), kStorybookPageKey));
    return weak ? weak->lock() : nullptr;
}

void measureStorybookPage(GtkWidget*, GtkOrientation, int, int* minimum, int* natural, int* minimumBaseline,
                          int* naturalBaseline) {
    // The page takes whatever room its pager gives it.
    *minimum = 0;
    *natural = 0;
    *minimumBaseline = -1;
    *naturalBaseline = -1;
}

// GTK calls this with the size given to the root. The page does the placing, since the split
// between picture and pane depends on its model.
void allocateStorybookPage(GtkWidget* root, int width, int height, int) {
    if (auto page = storybookPageOf(root)) {
        page->allocateNativeContent(width, height);
        return;
    }
    // A page whose screen has gone lays nothing out: nothing of it is drawn unplaced.
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        platform::placeChildAt(child, {}, false);
    }
}

}  // namespace

void* StorybookPageViewController::nativeContentWidget() {
    if (mNativeBox) return mNativeBox;
    // The page lays its two parts out itself: it learns its size there, as the model's
    // picture height and the pane's visibility follow from the page's size.
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    // The root owns this heap copy and deletes it with its data, so the widget never keeps the
    // page alive.
    auto* weakRoot = new std::weak_ptr<StorybookPageViewController>(
        std::static_pointer_cast<StorybookPageViewController>(shared_from_this()));
    g_object_set_data_full(G_OBJECT(root), kStorybookPageKey, weakRoot,
                           [](gpointer data) { delete static_cast<std::weak_ptr<StorybookPageViewController>*>(data); });
    gtk_widget_set_layout_manager(root, gtk_custom_layout_new(nullptr, measureStorybookPage, allocateStorybookPage));
    gtk_widget_set_hexpand(root, TRUE);
    gtk_widget_set_vexpand(root, TRUE);
    gtk_widget_set_overflow(root, GTK_OVERFLOW_HIDDEN);
    GtkWidget* top = gtk_overlay_new();
    // The parts are parented directly, as the custom layout places them, not the box's own layout.
    gtk_widget_set_parent(top, root);
    // A click on the picture is the tap of the top illustration.
    GtkGesture* click = gtk_gesture_click_new();
    // The click handler needs a weak pointer of its own: the root and the signal each delete
    // theirs, and a shared one would be deleted twice.
    auto* weak = new std::weak_ptr<StorybookPageViewController>(*weakRoot);
    g_signal_connect_data(click, "released", G_CALLBACK(+[](GtkGestureClick*, int presses, double, double, gpointer data) {
                              auto page = static_cast<std::weak_ptr<StorybookPageViewController>*>(data)->lock();
                              // The second release of a double click arrives with a count of 2 and
                              // is ignored, so a double click toggles full screen once and not
                              // back again.
                              if (page && presses == 1) page->handleTapTopImage();
                          }),
                          weak, [](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<StorybookPageViewController>*>(data); },
                          GConnectFlags(0));
    // The widget takes over the gesture's reference, so there is none to release here.
    gtk_widget_add_controller(top, GTK_EVENT_CONTROLLER(click));
    GtkWidget* caption = gtk_label_new("");
    gtk_label_set_wrap(GTK_LABEL(caption), TRUE);
    gtk_label_set_justify(GTK_LABEL(caption), GTK_JUSTIFY_CENTER);
    gtk_widget_set_halign(caption, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(caption, GTK_ALIGN_END);
    gtk_widget_set_name(caption, "StorybookCaption");
    gtk_overlay_add_overlay(GTK_OVERLAY(top), caption);
    // Sinking the floating reference makes it the page's own, so the tree survives being taken out
    // of its parent. releaseNativeContent gives it back. The picture area and caption are borrowed
    // from this tree.
    mNativeBox = g_object_ref_sink(root);
    mPictureArea = top;
    mCaptionWidget = caption;
    attachPicture();
    if (auto pane = webPaneView1.lock()) {
        if (auto* widget = static_cast<GtkWidget*>(pane->nativeContentWidget())) {
            gtk_widget_set_parent(widget, root);
            mPaneWidget = widget;
        }
    }
    // A caption may have been set before there was a widget to show it, so the label catches up
    // here.
    syncCaptionWidget();
    return mNativeBox;
}

// Runs when the tree is built and again at each layout of a loaded page. It does nothing once the
// overlay has a child; with no picture yet it leaves the overlay empty and the next layout tries
// again. A moving picture goes before a still one.
void StorybookPageViewController::attachPicture() {
    auto* top = static_cast<GtkWidget*>(mPictureArea);
    if (!top || gtk_overlay_get_child(GTK_OVERLAY(top))) return;
    GtkWidget* picture = nullptr;
    if (imageMotion) {
        picture = static_cast<GtkWidget*>(imageMotion->nativeWidget());
    } else if (topImageView && topImageView->image) {
        picture = storybookStillPicture(*topImageView->image);
    }
    if (picture) gtk_overlay_set_child(GTK_OVERLAY(top), picture);
}

void StorybookPageViewController::allocateNativeContent(int width, int height) {
    if (!isViewLoaded()) {
        // Built before its view loaded (a neighbour page the pager holds ready): it is laid out,
        // and drawn, once loaded; GTK draws no part of it unplaced meanwhile.
        platform::placeChildAt(static_cast<GtkWidget*>(mPictureArea), {}, false);
        platform::placeChildAt(static_cast<GtkWidget*>(mPaneWidget), {}, false);
        return;
    }
    // The first allocation is no transition, as there was no earlier size. After 800 by 600, a
    // call with 600 by 800 is one, while a repeat of 800 by 600 is not.
    const bool resized = mAllocated.width > 0 && (width != mAllocated.width || height != mAllocated.height);
    if (resized) viewWillTransition(width, height);
    mAllocated = {width, height};
    // The frames take the new size before viewDidLayoutSubviews, so that the layout works from it
    // and not from the old one.
    view->frame = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    topScrollView->frame = {0, 0, static_cast<double>(width), std::max(0.0, imageHeightConstraint.constant)};
    viewDidLayoutSubviews();
    attachPicture();
    // The constraint is read again because the layout may have changed it, and is kept within the
    // page. On a page 600 high, 250 leaves the pane 350 below the picture, while 700 becomes 600
    // and leaves it nothing.
    const double pictureHeight = std::clamp(imageHeightConstraint.constant, 0.0, static_cast<double>(height));
    topScrollView->frame.height = pictureHeight;
    auto pane = webPaneView1.lock();
    const bool paneShown = pane && !pane->view->hidden;
    platform::placeChildAt(static_cast<GtkWidget*>(mPictureArea), {0, 0, static_cast<double>(width), pictureHeight}, true);
    platform::placeChildAt(static_cast<GtkWidget*>(mPaneWidget),
                        {0, pictureHeight, static_cast<double>(width), height - pictureHeight}, paneShown);
    reportNativeLayout(pictureHeight, paneShown);
}

void StorybookPageViewController::reportNativeLayout(double pictureHeight, bool paneShown) {
    using Report = platform::WidgetReport;
    Report::laidOut(mNativeBox, "storybook", [&]() -> std::optional<Report::Fields> {
        auto book = pageBook();
        const int chapter = chapterNumber ? static_cast<int>(*chapterNumber) : -1;
        // The book is asked for a picture's file name only if it has one for this chapter; a
        // missing chapter number is looked up as -1.
        const bool hasPicture = book && book->hasTopImage(chapter);
        const std::shared_ptr<platform::Image> still = topImageView ? topImageView->image : nullptr;
        // A moving picture reports the size kept for its motion, a still one its pixel size.
        // Without either the size is zero and the field stays empty.
        const Size size = imageMotion ? motionImageSize.value_or(Size{})
                          : still     ? Size{static_cast<double>(still->width()), static_cast<double>(still->height())}
                                      : Size{};
        // Rounds to the nearest whole number, so 249.6 is reported as 250. A pane below a picture
        // of 250 on a page 600 high reads "250,350", its top and its height.
        auto whole = [](double value) { return std::to_string(std::lround(value)); };
        return Report::Fields{
            Report::value("book", book ? book->getBookId().toUtf8() : std::string()),
            Report::value("chapter", std::to_string(chapter)),
            Report::value("picture", hasPicture ? book->getTopImageFilename(chapter).name.toUtf8() : std::string()),
            // The picture's own size in pixels: none when its file was not read.
            Report::value("picture-size", size.width > 0 ? whole(size.width) + "," + whole(size.height) : std::string()),
            Report::value("motion", imageMotion ? "pan-zoom" : "none"),
            Report::value("picture-height", whole(pictureHeight)),
            Report::value("text", paneShown ? whole(pictureHeight) + "," + whole(view->frame.height - pictureHeight)
                                            : std::string()),
            Report::value("size", std::to_string(mAllocated.width) + "," + std::to_string(mAllocated.height))};
    });
}

// Before the tree is built there is no label and the call does nothing; the model keeps the values
// until nativeContentWidget calls this again.
void StorybookPageViewController::syncCaptionWidget() {
    if (!mCaptionWidget) return;
    auto* caption = static_cast<GtkWidget*>(mCaptionWidget);
    gtk_label_set_text(GTK_LABEL(caption), subTitleTextView->text.isNull() ? "" : subTitleTextView->text.toUtf8().c_str());
    // The caption's font and colour, as its attributed text has them.
    PangoAttrList* attributes = pango_attr_list_new();
    if (subTitleTextView->font) {
        PangoFontDescription* font = pango_font_description_from_string(subTitleTextView->font->description().c_str());
        // An absolute size is not scaled by the screen's resolution, and it replaces any size in
        // the description. Pango counts in units of PANGO_SCALE, 1024 to one, so a size of 20
        // becomes 20480.
        pango_font_description_set_absolute_size(font, subTitleTextView->font->size * PANGO_SCALE);
        // The attribute copies the description, so that is freed next, while the list takes over
        // the attribute.
        pango_attr_list_insert(attributes, pango_attr_font_desc_new(font));
        pango_font_description_free(font);
    }
    if (const auto& colour = subTitleTextView->tintColor) {
        // Pango's channels run from 0 to 65535: 0.5 becomes 32767, and 1.2 is first cut to 1.0 so
        // that it cannot overflow the 16 bits.
        auto channel = [](double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535); };
        pango_attr_list_insert(attributes,
                               pango_attr_foreground_new(channel(colour->red), channel(colour->green), channel(colour->blue)));
    }
    // The new list replaces the label's old one even when it is empty, so no font or colour of an
    // earlier caption stays. The label holds its own reference.
    gtk_label_set_attributes(GTK_LABEL(caption), attributes);
    pango_attr_list_unref(attributes);
    // Only a measured width is requested. The height of -1 lets the label take what its wrapped
    // lines need.
    if (subTitleWidthConstraint.constant > 0) {
        gtk_widget_set_size_request(caption, static_cast<int>(subTitleWidthConstraint.constant), -1);
    }
    gtk_widget_set_visible(caption, !subTitleTextView->hidden);
}

// The other three pointers are borrowed from the root's tree and must not be used once the root is
// released, so they are cleared without an unref.
void StorybookPageViewController::releaseNativeContent() {
    mCaptionWidget = nullptr;
    mPictureArea = nullptr;
    mPaneWidget = nullptr;
    if (mNativeBox) g_object_unref(mNativeBox);
    mNativeBox = nullptr;
}

}  // namespace app
