// The page's GTK scene: the panes' web views, the divider line and grip, the collection buttons,
// the top illustration area and the eight border pictures, children of one widget whose layout
// runs the page's layout pass and places each child at its PaneLayout rectangle.
#include "pages/RizezivorPageViewController.h"

#include "books/Book.h"
#include "context/Vedodurod.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/KenBurnsTransition.h"
#include "shortcuts/ShortcutKeys.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/ui/GtkChildPlacement.h"
#include "platform/ui/GtkImageTexture.h"
#include "platform/ui/ReturnedKeyPress.h"
#include "platform/ui/WidgetReport.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace app {

namespace {

constexpr const char* kPageSceneKey = "kav-page-scene";

/// The widgets of a page's scene, kept on its root widget for the root's life.
struct PageScene {
    std::weak_ptr<RizezivorPageViewController> page;
    GtkWidget* image = nullptr;
    GtkWidget* pane1 = nullptr;
    GtkWidget* pane2 = nullptr;
    GtkWidget* divider = nullptr;
    GtkWidget* grip = nullptr;
    GtkWidget* button1 = nullptr;
    GtkWidget* button2 = nullptr;
    std::array<GtkWidget*, PaneLayout::BorderPieces> borders{};
    /// The grip's drag, and the window's Escape key while a drag runs.
    GtkGesture* gripDrag = nullptr;
    GtkEventController* dragKeys = nullptr;
    GtkWidget* dragKeysWindow = nullptr;
    /// The top illustration drawn in `image` (the still picture or the moving one), and the
    /// serial of the last click on it (a single click waits to see that no second one follows).
    GtkWidget* picture = nullptr;
    unsigned pictureClicks = 0;
    GtkCssProvider* css = nullptr;
    std::string cssClass;
    int width = 0;
    int height = 0;
};

void stopDividerKeys(PageScene* scene) {
    if (scene->dragKeys && scene->dragKeysWindow) {
        gtk_widget_remove_controller(scene->dragKeysWindow, scene->dragKeys);
        g_object_remove_weak_pointer(G_OBJECT(scene->dragKeysWindow), reinterpret_cast<gpointer*>(&scene->dragKeysWindow));
    }
    scene->dragKeys = nullptr;
    scene->dragKeysWindow = nullptr;
}

void freePageScene(gpointer data) {
    auto* scene = static_cast<PageScene*>(data);
    stopDividerKeys(scene);
    if (scene->css) {
        if (GdkDisplay* display = gdk_display_get_default()) {
            gtk_style_context_remove_provider_for_display(display, GTK_STYLE_PROVIDER(scene->css));
        }
        g_object_unref(scene->css);
    }
    delete scene;
}

PageScene* pageSceneOf(GtkWidget* root) {
    return root ? static_cast<PageScene*>(g_object_get_data(G_OBJECT(root), kPageSceneKey)) : nullptr;
}

/// Font names come from the publication: only letters, digits, blanks, '-' and '_' reach the CSS.
std::string pageCssFontFamily(const common::String& name) {
    std::string family;
    for (char c : name.toUtf8()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                           c == '-' || c == '_';
        if (plain) family += c;
    }
    return family;
}

std::string pageCssColour(const std::optional<platform::Color>& colour, const char* fallback) {
    return colour ? colour->toCss() : std::string(fallback);
}

std::string sceneButtonCss(const std::string& selector, const platform::Button& button) {
    std::ostringstream css;
    css << selector << " { color: " << pageCssColour(button.titleColor, "inherit")
        << "; background: " << pageCssColour(button.backgroundColor, "transparent")
        << "; background-image: none; box-shadow: none; min-height: 0; min-width: 0; padding: 2px 8px;"
        << " border: " << std::max(0.0, button.borderWidth) << "px solid "
        << pageCssColour(button.borderColor, "transparent") << "; border-radius: " << std::max(0.0, button.cornerRadius)
        << "px;";
    if (button.titleAttributes.font) {
        const std::string family = pageCssFontFamily(button.titleAttributes.font->face().family);
        if (!family.empty()) css << " font-family: \"" << family << "\";";
        if (button.titleAttributes.font->size > 0) css << " font-size: " << button.titleAttributes.font->size << "pt;";
    }
    css << " }\n";
    return css.str();
}

GtkWidget* newSceneBox(GtkWidget* root, const char* cssClass) {
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_add_css_class(box, cssClass);
    gtk_widget_set_can_target(box, FALSE);
    gtk_widget_set_parent(box, root);
    return box;
}

PaneLayout::Size sceneChildNaturalSize(GtkWidget* child) {
    GtkRequisition natural{0, 0};
    gtk_widget_get_preferred_size(child, nullptr, &natural);
    return {static_cast<double>(natural.width), static_cast<double>(natural.height)};
}

std::string sceneRectText(const platform::Rect& rect) {
    std::ostringstream text;
    text << std::lround(rect.x) << ',' << std::lround(rect.y) << ',' << std::lround(rect.width) << ','
         << std::lround(rect.height);
    return text.str();
}

void measurePageScene(GtkWidget* root, GtkOrientation orientation, int forSize, int* minimum, int* natural,
                      int* minimumBaseline, int* naturalBaseline) {
    *minimum = 0;
    *natural = 0;
    *minimumBaseline = -1;
    *naturalBaseline = -1;
    // The page asks for what pane 1's view asks for; it takes whatever room its pager gives it.
    PageScene* scene = pageSceneOf(root);
    if (scene && scene->pane1) gtk_widget_measure(scene->pane1, orientation, forSize, nullptr, natural, nullptr, nullptr);
}

void allocatePageScene(GtkWidget* root, int width, int height, int) {
    PageScene* scene = pageSceneOf(root);
    auto page = scene ? scene->page.lock() : nullptr;
    if (page) page->allocateNativeContent(width, height);
}

/// Where the pointer of the gesture's current event is, in the page scene's coordinates (the
/// grip moves while it is dragged, so its own coordinates would not do).
std::optional<platform::Point> dividerPointerInScene(GtkGesture* gesture, GtkWidget* root) {
    GdkEvent* event = gtk_event_controller_get_current_event(GTK_EVENT_CONTROLLER(gesture));
    GtkNative* native = gtk_widget_get_native(root);
    double x = 0;
    double y = 0;
    if (!event || !native || !gdk_event_get_position(event, &x, &y)) return std::nullopt;
    double surfaceX = 0;
    double surfaceY = 0;
    gtk_native_get_surface_transform(native, &surfaceX, &surfaceY);
    const graphene_point_t inNative = GRAPHENE_POINT_INIT(static_cast<float>(x - surfaceX), static_cast<float>(y - surfaceY));
    graphene_point_t inRoot;
    if (!gtk_widget_compute_point(GTK_WIDGET(native), root, &inNative, &inRoot)) return std::nullopt;
    return platform::Point{inRoot.x, inRoot.y};
}

std::shared_ptr<RizezivorPageViewController> dividerPage(GtkGesture* gesture) {
    PageScene* scene = pageSceneOf(gtk_widget_get_parent(gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture))));
    return scene ? scene->page.lock() : nullptr;
}

/// While a drag runs, Escape anywhere in the window cancels it.
void startDividerKeys(PageScene* scene, GtkWidget* root) {
    stopDividerKeys(scene);
    GtkWidget* window = GTK_WIDGET(gtk_widget_get_root(root));
    if (!window) return;
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed", G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType state,
                                                         gpointer data) -> gboolean {
                         auto* drag = static_cast<PageScene*>(data)->gripDrag;
                         if (!ShortcutKeys::matches(ShortcutAction::Back, keyval, state) || !drag ||
                             platform::ReturnedKeyPress::handlingNow()) {
                             return FALSE;
                         }
                         // The gesture's "cancel" follows, then its end.
                         gtk_event_controller_reset(GTK_EVENT_CONTROLLER(drag));
                         return TRUE;
                     }),
                     scene);
    gtk_widget_add_controller(window, keys);
    scene->dragKeys = keys;
    scene->dragKeysWindow = window;
    g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&scene->dragKeysWindow));
}

/// The grip takes pointer presses: a drag on it moves the divider (the page decides).
void attachDividerDrag(PageScene* scene, GtkWidget* root) {
    gtk_widget_set_can_target(scene->grip, TRUE);
    GtkGesture* drag = gtk_gesture_drag_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(drag), GDK_BUTTON_PRIMARY);
    scene->gripDrag = drag;
    g_signal_connect(drag, "drag-begin", G_CALLBACK(+[](GtkGestureDrag* gesture, double, double, gpointer data) {
                         auto* root = static_cast<GtkWidget*>(data);
                         auto page = dividerPage(GTK_GESTURE(gesture));
                         auto point = dividerPointerInScene(GTK_GESTURE(gesture), root);
                         if (page && point) page->touchesBegan(*point);
                         const bool started = page && page->dividerMoveInProgress();
                         gtk_gesture_set_state(GTK_GESTURE(gesture),
                                               started ? GTK_EVENT_SEQUENCE_CLAIMED : GTK_EVENT_SEQUENCE_DENIED);
                         if (started) startDividerKeys(pageSceneOf(root), root);
                     }),
                     root);
    g_signal_connect(drag, "drag-update", G_CALLBACK(+[](GtkGestureDrag* gesture, double, double, gpointer data) {
                         auto page = dividerPage(GTK_GESTURE(gesture));
                         auto point = dividerPointerInScene(GTK_GESTURE(gesture), static_cast<GtkWidget*>(data));
                         if (page && point) page->touchesMoved(*point);
                     }),
                     root);
    g_signal_connect(drag, "drag-end", G_CALLBACK(+[](GtkGestureDrag* gesture, double, double, gpointer data) {
                         auto* root = static_cast<GtkWidget*>(data);
                         if (PageScene* owner = pageSceneOf(root)) stopDividerKeys(owner);
                         auto page = dividerPage(GTK_GESTURE(gesture));
                         auto point = dividerPointerInScene(GTK_GESTURE(gesture), root);
                         if (page && point && page->dividerMoveInProgress()) page->touchesEnded(*point);
                     }),
                     root);
    g_signal_connect(drag, "cancel", G_CALLBACK(+[](GtkGesture* gesture, GdkEventSequence*, gpointer data) {
                         if (PageScene* owner = pageSceneOf(static_cast<GtkWidget*>(data))) stopDividerKeys(owner);
                         if (auto page = dividerPage(gesture)) page->touchesCancelled();
                     }),
                     root);
    gtk_widget_add_controller(scene->grip, GTK_EVENT_CONTROLLER(drag));
}

/// A single click on the top illustration waiting for its double-click time to pass.
struct PendingPictureClick {
    GtkWidget* root;
    unsigned click;
};

gboolean firePictureClick(gpointer data) {
    auto* later = static_cast<PendingPictureClick*>(data);
    PageScene* scene = pageSceneOf(later->root);
    auto page = scene ? scene->page.lock() : nullptr;
    // A second click meanwhile made it a double click.
    if (page && scene->pictureClicks == later->click) page->singleTapImage();
    return G_SOURCE_REMOVE;
}

void dropPictureClick(gpointer data) {
    auto* later = static_cast<PendingPictureClick*>(data);
    g_object_unref(later->root);
    delete later;
}

void pictureReleased(GtkGestureClick*, int presses, double, double, gpointer data) {
    auto* root = static_cast<GtkWidget*>(data);
    PageScene* scene = pageSceneOf(root);
    if (!scene || presses != 1) return;
    int wait = 400;
    g_object_get(gtk_widget_get_settings(root), "gtk-double-click-time", &wait, nullptr);
    auto* pending = new PendingPictureClick{GTK_WIDGET(g_object_ref(root)), scene->pictureClicks};
    g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max(wait, 1)), firePictureClick, pending,
                       dropPictureClick);
}

void picturePressed(GtkGestureClick*, int presses, double, double, gpointer data) {
    PageScene* scene = pageSceneOf(static_cast<GtkWidget*>(data));
    if (!scene) return;
    ++scene->pictureClicks;
    auto page = scene->page.lock();
    if (page && presses == 2) page->handleTapTopImage();
}

/// A click on the top illustration is its single tap once the double-click time has passed
/// without a second one; a double click is its double tap.
void attachPictureClicks(PageScene* scene, GtkWidget* root) {
    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect(click, "pressed", G_CALLBACK(picturePressed), root);
    g_signal_connect(click, "released", G_CALLBACK(pictureReleased), root);
    gtk_widget_add_controller(scene->image, GTK_EVENT_CONTROLLER(click));
}

/// The picture for the page's top illustration: the moving one, else the still one fitted
/// whole into the area; none for a chapter without one.
GtkWidget* newTopPicture(const RizezivorPageViewController& page) {
    if (page.imageMotion) return static_cast<GtkWidget*>(page.imageMotion->nativeWidget());
    if (!page.topImageView || !page.topImageView->image) return nullptr;
    GdkTexture* texture = platform::newTextureOf(*page.topImageView->image);
    if (!texture) return nullptr;
    GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
    g_object_unref(texture);
    gtk_picture_set_can_shrink(GTK_PICTURE(picture), TRUE);
    gtk_picture_set_content_fit(GTK_PICTURE(picture), GTK_CONTENT_FIT_CONTAIN);
    gtk_widget_set_hexpand(picture, TRUE);
    gtk_widget_set_vexpand(picture, TRUE);
    return picture;
}

}  // namespace

void* RizezivorPageViewController::nativeContentWidget() {
    if (mNativeBox) return mNativeBox;
    static int pages = 0;
    auto* scene = new PageScene;
    scene->page = std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    scene->cssClass = "kav-page-" + std::to_string(++pages);
    GtkWidget* root = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_widget_set_layout_manager(root, gtk_custom_layout_new(nullptr, measurePageScene, allocatePageScene));
    gtk_widget_add_css_class(root, scene->cssClass.c_str());
    gtk_widget_set_hexpand(root, TRUE);
    gtk_widget_set_vexpand(root, TRUE);
    gtk_widget_set_overflow(root, GTK_OVERFLOW_HIDDEN);
    g_object_set_data_full(G_OBJECT(root), kPageSceneKey, scene, freePageScene);
    // Children in drawing order: the panes under the divider, the buttons on top.
    scene->image = newSceneBox(root, "kav-page-image");
    attachPictureClicks(scene, root);
    auto attach = [root](const std::weak_ptr<BasePaneViewController>& weak) -> GtkWidget* {
        auto pane = weak.lock();
        auto* widget = pane ? static_cast<GtkWidget*>(pane->nativeContentWidget()) : nullptr;
        if (widget) gtk_widget_set_parent(widget, root);
        return widget;
    };
    scene->pane1 = attach(webPaneView1);
    scene->pane2 = attach(webPaneView2);
    scene->divider = newSceneBox(root, "kav-divider-line");
    scene->grip = newSceneBox(root, "kav-divider-grip");
    attachDividerDrag(scene, root);
    for (auto& border : scene->borders) {
        border = gtk_picture_new();
        gtk_picture_set_can_shrink(GTK_PICTURE(border), TRUE);
        gtk_picture_set_content_fit(GTK_PICTURE(border), GTK_CONTENT_FIT_FILL);
        gtk_widget_set_can_target(border, FALSE);
        gtk_widget_set_parent(border, root);
    }
    std::weak_ptr<RizezivorPageViewController> weak = scene->page;
    auto button = [root, weak](const char* name) {
        GtkWidget* widget = gtk_button_new_with_label("");
        gtk_widget_add_css_class(widget, name);
        gtk_widget_set_name(widget, name);
        gtk_widget_set_parent(widget, root);
        g_signal_connect_data(widget, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                                  if (auto page = static_cast<std::weak_ptr<RizezivorPageViewController>*>(data)->lock()) {
                                      page->paneConfigButtonPressed();
                                  }
                              }),
                              new std::weak_ptr<RizezivorPageViewController>(weak),
                              +[](gpointer data, GClosure*) { delete static_cast<std::weak_ptr<RizezivorPageViewController>*>(data); },
                              GConnectFlags(0));
        return widget;
    };
    scene->button1 = button("kav-pane1-button");
    scene->button2 = button("kav-pane2-button");
    scene->css = gtk_css_provider_new();
    if (GdkDisplay* display = gdk_display_get_default()) {
        gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(scene->css),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    // Nothing is drawn before the first layout pass has placed it.
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        platform::placeChildAt(child, {}, false);
    }
    mNativeBox = g_object_ref_sink(root);
    syncNativeContent();
    return mNativeBox;
}

void RizezivorPageViewController::syncNativeContent() {
    auto* root = static_cast<GtkWidget*>(mNativeBox);
    PageScene* scene = pageSceneOf(root);
    if (!scene) return;
    const std::string page = "." + scene->cssClass;
    std::ostringstream css;
    css << page << " { background: " << pageCssColour(view->backgroundColor, "transparent") << "; }\n";
    css << page << " .kav-page-image { background: " << pageCssColour(topScrollView->backgroundColor, "transparent")
        << "; }\n";
    css << page << " .kav-divider-line { background: " << pageCssColour(paneDividerLineView->backgroundColor, "grey")
        << "; }\n";
    css << page << " .kav-divider-grip { background: " << pageCssColour(paneDividerButton->backgroundColor, "grey")
        << "; border-radius: 3px; }\n";
    css << sceneButtonCss(page + " button.kav-pane1-button", *pane1ConfigButton);
    css << sceneButtonCss(page + " button.kav-pane2-button", *pane2ConfigButton);
    gtk_css_provider_load_from_data(scene->css, css.str().c_str(), -1);
    // The top illustration goes into its area once the page has one.
    if (!scene->picture) {
        if ((scene->picture = newTopPicture(*this))) {
            gtk_box_append(GTK_BOX(scene->image), scene->picture);
            gtk_widget_set_can_target(scene->image, TRUE);
        }
    }
    gtk_button_set_label(GTK_BUTTON(scene->button1), pane1ConfigButton->title.toUtf8().c_str());
    gtk_button_set_label(GTK_BUTTON(scene->button2), pane2ConfigButton->title.toUtf8().c_str());
    platform::widgets::setAccessibleName(scene->button1, pane1ConfigButton->title.toUtf8());
    platform::widgets::setAccessibleName(scene->button2, pane2ConfigButton->title.toUtf8());
    const std::array<std::shared_ptr<platform::ImageView>, PaneLayout::BorderPieces> views{
        borderTopLeftImage,  borderTopImage,        borderTopRightImage, borderLeftImage,
        borderRightImage,    borderBottomLeftImage, borderBottomImage,   borderBottomRightImage};
    for (std::size_t i = 0; i < views.size(); ++i) {
        GdkTexture* texture = views[i]->image ? platform::newTextureOf(*views[i]->image) : nullptr;
        gtk_picture_set_paintable(GTK_PICTURE(scene->borders[i]), texture ? GDK_PAINTABLE(texture) : nullptr);
        if (texture) g_object_unref(texture);
    }
    gtk_widget_queue_allocate(root);
}

void RizezivorPageViewController::allocateNativeContent(int width, int height) {
    PageScene* scene = pageSceneOf(static_cast<GtkWidget*>(mNativeBox));
    // A page the pager made but has not shown yet has no scene to lay out.
    if (!scene || !isViewLoaded()) return;
    // A new size of a page already shown is the desktop's rotation.
    if (scene->width > 0 && (width != scene->width || height != scene->height)) {
        viewWillTransition({static_cast<double>(width), static_cast<double>(height)});
    }
    scene->width = width;
    scene->height = height;
    view->frame = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    viewDidLayoutSubviews();
    const PaneLayout::Frames frames = paneFrames();
    const bool rightToLeft = rizezivor->rightToLeftInterface;
    // Each collection button shown, at the top trailing corner of its pane.
    auto buttonOver = [rightToLeft](const platform::Rect& pane, GtkWidget* button, bool shown) {
        return shown ? std::optional(PaneLayout::configButton(pane, sceneChildNaturalSize(button), rightToLeft))
                     : std::nullopt;
    };
    const auto button1 = buttonOver(frames.pane1, scene->button1, !pane1ConfigButton->hidden);
    const auto button2 = buttonOver(frames.pane2, scene->button2, !pane2ConfigButton->hidden && !pane2View->hidden);
    platform::placeChildAt(scene->image, frames.image, true);
    platform::placeChildAt(scene->pane1, PaneLayout::belowButton(frames.pane1, button1), true);
    platform::placeChildAt(scene->pane2, PaneLayout::belowButton(frames.pane2, button2), !pane2View->hidden);
    platform::placeChildAt(scene->divider, frames.dividerLine, true);
    platform::placeChildAt(scene->grip, frames.dividerGrip, true);
    gtk_widget_set_cursor_from_name(scene->grip, frames.dividerLine.height > frames.dividerLine.width ? "col-resize"
                                                                                                     : "row-resize");
    const std::array<std::shared_ptr<platform::ImageView>, PaneLayout::BorderPieces> views{
        borderTopLeftImage,  borderTopImage,        borderTopRightImage, borderLeftImage,
        borderRightImage,    borderBottomLeftImage, borderBottomImage,   borderBottomRightImage};
    for (std::size_t i = 0; i < views.size(); ++i) {
        platform::placeChildAt(scene->borders[i], frames.borders[i], !views[i]->hidden && views[i]->image);
    }
    platform::placeChildAt(scene->button1, button1.value_or(platform::Rect{}), button1.has_value());
    platform::placeChildAt(scene->button2, button2.value_or(platform::Rect{}), button2.has_value());
    reportNativeLayout(frames);
}

void RizezivorPageViewController::reportNativeLayout(const PaneLayout::Frames& frames) {
    auto* root = static_cast<GtkWidget*>(mNativeBox);
    PageScene* scene = pageSceneOf(root);
    if (!scene) return;
    using Report = platform::WidgetReport;
    Report::laidOut(root, "pagelayout", [&]() -> std::optional<Report::Fields> {
        auto book = pageBook();
        return Report::Fields{
            Report::value("book", book ? book->getBookId().toUtf8() : std::string()),
            Report::value("chapter", chapterNumber ? std::to_string(*chapterNumber) : std::string()),
            // Where the page stands in the window, for tests that look at its picture.
            Report::point("origin", root, 0, 0),
            Report::value("size", std::to_string(scene->width) + "," + std::to_string(scene->height)),
            Report::value("pane1", sceneRectText(frames.pane1)),
            Report::value("pane2", sceneRectText(frames.pane2)),
            // Where the panes' web views and the collection buttons were placed, as drawn.
            Report::box("text1", scene->pane1),
            Report::box("text2", scene->pane2),
            Report::box("button1", scene->button1),
            Report::box("button2", scene->button2),
            Report::value("divider", sceneRectText(frames.dividerLine)),
            Report::value("grip", sceneRectText(frames.dividerGrip)),
            Report::value("divider-colour", pageCssColour(paneDividerLineView->backgroundColor, "grey"))};
    });
}

void RizezivorPageViewController::setNeedsLayout() {
    if (mNativeBox) {
        gtk_widget_queue_allocate(static_cast<GtkWidget*>(mNativeBox));
    } else {
        viewDidLayoutSubviews();
    }
}

void RizezivorPageViewController::attachPaneContent() {
    auto* root = static_cast<GtkWidget*>(mNativeBox);
    PageScene* scene = pageSceneOf(root);
    if (!scene) return;
    auto attach = [root](GtkWidget*& slot, const std::weak_ptr<BasePaneViewController>& weak, GtkWidget* after) {
        auto pane = weak.lock();
        auto* widget = pane && !slot ? static_cast<GtkWidget*>(pane->nativeContentWidget()) : nullptr;
        if (!widget || gtk_widget_get_parent(widget)) return;
        gtk_widget_insert_after(widget, root, after);
        slot = widget;
    };
    attach(scene->pane1, webPaneView1, scene->image);
    attach(scene->pane2, webPaneView2, scene->pane1 ? scene->pane1 : scene->image);
    gtk_widget_queue_allocate(root);
}

void RizezivorPageViewController::releaseNativeContent() {
    if (mNativeBox) g_object_unref(mNativeBox);
    mNativeBox = nullptr;
}

}  // namespace app
