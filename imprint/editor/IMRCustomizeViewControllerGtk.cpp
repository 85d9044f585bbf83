// The GTK part of the editor: the layout from the library's GtkBuilder file, the page in a
// transparent web view that takes no input over the picture, every control wired to its panel's
// logic, the pointer's drag and double click on the composite, Escape closing the top panel,
// the snapshot (our picture with the engine's drawing of the page over it), the file chooser of
// save, the share-type chooser and the project's share menu.
#include "imprint/editor/IMRCustomizeViewController.h"

#include "imprint/config/IMRConfig.h"
#include "imprint/editor/EditorPage.h"
#include "imprint/editor/EditorResourceScheme.h"
#include "imprint/editor/EditorScripts.h"
#include "imprint/editor/EditorWorkFolder.h"
#include "imprint/layouttables/CustomizeEditor.h"
#include "imprint/picture/CairoPicture.h"
#include "imprint/share/ShareTypeChooser.h"

#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DrawnWidgets.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"
#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <cairo.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace imprint {

namespace {

struct ToolButton {
    const char* id;
    EditorPanel panel;
    const char* page;
};

constexpr ToolButton kTools[] = {
    {"toolPicture", EditorPanel::pictureChooser, "pictureChooser"},
    {"toolFont", EditorPanel::fontList, "fontList"},
    {"toolFontSize", EditorPanel::fontSize, "fontSize"},
    {"toolReference", EditorPanel::referenceFont, "referenceFont"},
    {"toolColour", EditorPanel::colour, "colour"},
    {"toolWordColour", EditorPanel::wordColour, "wordColour"},
    {"toolAlignment", EditorPanel::alignment, "alignment"},
    {"toolShadow", EditorPanel::shadow, "shadow"},
    {"toolFilter", EditorPanel::colourFilter, "colourFilter"},
    {"toolExtras", EditorPanel::extras, "extras"},
};

constexpr const char* kPages[] = {"alignment", "extras", "colour", "colourPicker", "wordColour", "fontSize", "referenceFont",
                                  "shadow", "colourFilter", "fontList", "pictureChooser"};

const char* pageOf(EditorPanel panel) { return kPages[static_cast<int>(panel)]; }

/// The editor's scheme serves the page's neighbours: registered once, pointed at the page
/// folder and fonts of the editor shown last.
std::optional<EditorResourceScheme>& servedFiles() {
    static std::optional<EditorResourceScheme> files;
    return files;
}

void registerEditorScheme() {
    static const bool registered = platform::WebKitWebView::registerFileScheme(
        "imprint-editor", [](const common::String& address) -> std::optional<platform::WebKitWebView::SchemeFile> {
            const auto& files = servedFiles();
            const auto served = files ? files->resolve(address) : std::nullopt;
            if (!served) return std::nullopt;
            return platform::WebKitWebView::SchemeFile{served->path, served->contentType};
        });
    (void)registered;
}

GdkTexture* textureOf(const platform::Image& picture) {
    GBytes* bytes = g_bytes_new(picture.rgba().data(), picture.rgba().size());
    GdkTexture* texture = gdk_memory_texture_new(picture.width(), picture.height(), GDK_MEMORY_R8G8B8A8, bytes,
                                                 static_cast<gsize>(picture.width()) * 4);
    g_bytes_unref(bytes);
    return texture;
}

/// The picture drawn covering a width x height area, centred, as the composite shows it.
void drawCovering(cairo_t* cr, const platform::Image& picture, int width, int height) {
    auto surface = CairoPicture::surfaceOf(picture);
    const double scale = std::max(double(width) / picture.width(), double(height) / picture.height());
    cairo_save(cr);
    cairo_translate(cr, (width - picture.width() * scale) / 2, (height - picture.height() * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

/// The composite's side in points: the picture is shown at this size, the page is as wide.
constexpr int kCompositeSide = 360;

}  // namespace

struct IMRCustomizeViewController::Native {
    IMRCustomizeViewController* owner = nullptr;
    /// What the share menu points at: the Share button, named as this view's drawn widget.
    std::shared_ptr<platform::View> shareAnchor = std::make_shared<platform::View>();
    GtkBuilder* builder = nullptr;
    GtkWidget* root = nullptr;
    GtkCssProvider* style = nullptr;
    bool updating = false;
    /// The report's wait for frames (a tick callback of the root), and the frames still to come.
    guint reportTick = 0;
    int reportFrames = 0;
    guint repaintTick = 0;
    /// The page's fonts are asked after, for the change of this number (a later change counts
    /// up, and the answer for an earlier one is dropped).
    unsigned repaintChange = 0;
    bool fontsPending = false;
    int fittedWidth = 0;
    GtkWidget* web = nullptr;
    std::unique_ptr<ShareTypeChooser> chooser;
    /// The preview the picture's texture was made from.
    std::shared_ptr<platform::Image> textured;
    GtkWidget* chooserPopover = nullptr;

    ~Native() {
        // The chooser is set on a button of the editor: it goes first, or the button is
        // finalised with a child still in it.
        if (chooserPopover) gtk_widget_unparent(chooserPopover);
        if (reportTick && root) gtk_widget_remove_tick_callback(root, reportTick);
        if (repaintTick) g_source_remove(repaintTick);
        if (style) {
            gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(style));
            g_object_unref(style);
        }
        if (root) g_object_unref(root);
        if (builder) g_object_unref(builder);
    }

    GtkWidget* widget(const char* id) const { return GTK_WIDGET(gtk_builder_get_object(builder, id)); }
};

namespace {

using Self = IMRCustomizeViewController;
using ToolTap = std::pair<Self*, EditorPanel>;
using PictureTap = std::pair<Self*, std::size_t>;

/// A picture the reader is saving, until the file chooser answers.
struct PendingSave {
    std::weak_ptr<IMRCustomizeViewController> owner;
    platform::Image picture;
};

PendingSave* pendingSave(std::weak_ptr<IMRCustomizeViewController> owner, const platform::Image& picture) {
    return new PendingSave{std::move(owner), picture};
}

template <typename F>
void onClick(GtkWidget* button, Self* self, F action) {
    auto* boxed = new std::function<void()>([self, action] {
        action(*self);
        self->viewChanged();
    });
    g_signal_connect_data(
        button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) { (*static_cast<std::function<void()>*>(data))(); }),
        boxed, +[](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); }, GConnectFlags(0));
}

template <typename F>
void onValue(GtkWidget* scale, Self::Native* native, F action) {
    auto* boxed = new std::function<void(double)>([native, action](double value) {
        if (native->updating) return;
        action(*native->owner, value);
        native->owner->viewChanged();
    });
    g_signal_connect_data(
        scale, "value-changed", G_CALLBACK(+[](GtkRange* range, gpointer data) {
            (*static_cast<std::function<void(double)>*>(data))(gtk_range_get_value(range));
        }),
        boxed, +[](gpointer data, GClosure*) { delete static_cast<std::function<void(double)>*>(data); }, GConnectFlags(0));
}

}  // namespace

void* IMRCustomizeViewController::nativeContentWidget() {
    if (mNative && mNative->root) return mNative->root;
    if (!gtk_is_initialized()) return nullptr;
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    Native& n = *mNative;
    n.owner = this;
    const std::string_view layout = layouttables::CustomizeEditor();
    n.builder = gtk_builder_new();
    GError* error = nullptr;
    if (!gtk_builder_add_from_string(n.builder, layout.data(), static_cast<gssize>(layout.size()), &error)) {
        KAV_LOG_ERROR(std::string("Imprint editor: the layout cannot be read: ") + (error ? error->message : ""));
        if (error) g_error_free(error);
        return nullptr;
    }
    n.root = GTK_WIDGET(g_object_ref(n.widget("root")));
    n.style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(n.style,
                                    "#imprintToolbar button:checked { background: alpha(@accent_bg_color, 0.35); }", -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(n.style),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_widget_set_name(n.widget("toolbar"), "imprintToolbar");

    // The page: transparent, no input of its own (the composite takes the pointer).
    registerEditorScheme();
    auto view = std::make_shared<platform::WebKitWebView>();
    GtkWidget* web = platform::widgetOf(*view);
    // Not quite clear: with no background at all the engine draws each frame over the last
    // (old text trails behind the new); a background of 1/255 makes it clear its buffer
    // first and changes no pixel by more than one step.
    GdkRGBA clear = {0, 0, 0, 1.0f / 255};
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(web), &clear);
    gtk_widget_set_hexpand(web, TRUE);
    gtk_widget_set_vexpand(web, TRUE);
    gtk_widget_set_can_target(web, FALSE);
    gtk_widget_set_focusable(web, FALSE);
    gtk_box_append(GTK_BOX(n.widget("webContainer")), web);
    n.web = web;
    attachPage(view);
    loadHTML();

    // The toolbar and the panels' stack.
    for (const ToolButton& tool : kTools) {
        GtkWidget* button = n.widget(tool.id);
        if (tool.panel == EditorPanel::referenceFont && !referencePanel()) gtk_widget_set_visible(button, FALSE);
        const EditorPanel panel = tool.panel;
        g_signal_connect_data(
            button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                auto* pair = static_cast<ToolTap*>(data);
                pair->first->handleToolbarButtonTap(pair->second);
            }),
            new ToolTap(this, panel),
            +[](gpointer data, GClosure*) { delete static_cast<ToolTap*>(data); }, GConnectFlags(0));
        // The tapped button is scrolled to the toolbar's middle (not before its start).
        g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* tapped, gpointer data) {
                             auto* self = static_cast<Self*>(data);
                             GtkWidget* scroll = self->mNative->widget("toolbarScroll");
                             graphene_point_t centre = GRAPHENE_POINT_INIT(gtk_widget_get_width(GTK_WIDGET(tapped)) / 2.f, 0);
                             graphene_point_t inBar;
                             GtkWidget* bar = self->mNative->widget("toolbar");
                             if (!gtk_widget_compute_point(GTK_WIDGET(tapped), bar, &centre, &inBar)) return;
                             GtkAdjustment* across = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(scroll));
                             gtk_adjustment_set_value(across, std::max(0.0, inBar.x - gtk_widget_get_width(scroll) / 2.0));
                         }),
                         this);
    }
    g_signal_connect(gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(n.widget("toolbarScroll"))), "value-changed",
                     G_CALLBACK(+[](GtkAdjustment*, gpointer data) { static_cast<Self*>(data)->scheduleReport(); }), this);
    for (const char* page : kPages) {
        onClick(n.widget(("close-" + std::string(page)).c_str()), this, [](Self& s) { s.closeTopPanel(); });
    }
    // The composite: drag moves the block, double click edits the text, a click in word
    // colour mode colours the word under it.
    GtkGesture* drag = gtk_gesture_drag_new();
    g_signal_connect(drag, "drag-begin", G_CALLBACK(+[](GtkGestureDrag*, double, double, gpointer data) {
                         static_cast<Self*>(data)->panBegan();
                     }),
                     this);
    g_signal_connect(drag, "drag-update", G_CALLBACK(+[](GtkGestureDrag*, double x, double y, gpointer data) {
                         auto* self = static_cast<Self*>(data);
                         self->panMoved(x, y);
                         self->viewChanged();
                     }),
                     this);
    gtk_widget_add_controller(n.widget("composite"), GTK_EVENT_CONTROLLER(drag));
    GtkGesture* click = gtk_gesture_click_new();
    g_signal_connect(click, "pressed", G_CALLBACK(+[](GtkGestureClick*, int presses, double x, double y, gpointer data) {
                         auto* self = static_cast<Self*>(data);
                         if (presses == 2) {
                             self->doubleTap();
                         } else if (presses == 1) {
                             // A word coloured in place: drawn whole again too.
                             self->handleWordTap(x, y);
                             self->viewChanged();
                         }
                     }),
                     this);
    gtk_widget_add_controller(n.widget("composite"), GTK_EVENT_CONTROLLER(click));

    // Share and save.
    onClick(n.widget("shareButton"), this, [](Self& s) { s.shareFlow().handleShareButtonTap(); });
    onClick(n.widget("saveButton"), this, [](Self& s) { s.shareFlow().handleSaveButtonTap(); });

    // The picture chooser: the configured pictures, a file of the reader's, the turn.
    const IMRConfig& config = IMRConfig::instance();
    for (std::size_t i = 0; i < config.images.size(); ++i) {
        const std::string name = std::filesystem::path(config.images[i].imageURL().toUtf8()).filename().string();
        // The picture itself (its view follows its fetch) over its file's name.
        GtkWidget* button = gtk_button_new();
        GtkWidget* cell = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
        if (i < mPictureViews.size()) {
            if (auto* thumbnail = static_cast<GtkWidget*>(mPictureViews[i]->nativeWidget())) {
                gtk_widget_set_size_request(thumbnail, 72, 72);
                gtk_box_append(GTK_BOX(cell), thumbnail);
            }
        }
        gtk_box_append(GTK_BOX(cell), gtk_label_new(name.c_str()));
        gtk_button_set_child(GTK_BUTTON(button), cell);
        gtk_widget_set_tooltip_text(button, name.c_str());
        gtk_widget_set_name(button, ("picture-" + std::to_string(i)).c_str());
        platform::widgets::setAccessibleName(button, name);
        g_signal_connect_data(
            button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                auto* pair = static_cast<PictureTap*>(data);
                IMRConfig& shared = IMRConfig::instance();
                if (pair->second >= shared.images.size()) return;
                shared.selectedIMRImage = shared.images[pair->second];
                pair->first->changeSelectedImage();
            }),
            new PictureTap(this, i),
            +[](gpointer data, GClosure*) { delete static_cast<PictureTap*>(data); }, GConnectFlags(0));
        gtk_flow_box_append(GTK_FLOW_BOX(n.widget("pictureList")), button);
        // So is the cell the grid puts around the button, which takes the keyboard.
        platform::widgets::setAccessibleName(gtk_widget_get_parent(button), name);
    }
    onClick(n.widget("pictureOpen"), this, [](Self& s) {
        GtkWindow* window = GTK_WINDOW(gtk_widget_get_root(s.mNative->root));
        GtkFileChooserNative* chooser = gtk_file_chooser_native_new("Open a picture", window, GTK_FILE_CHOOSER_ACTION_OPEN,
                                                                    nullptr, nullptr);
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, "PNG and JPEG pictures");
        gtk_file_filter_add_mime_type(filter, "image/png");
        gtk_file_filter_add_mime_type(filter, "image/jpeg");
        gtk_file_filter_add_suffix(filter, "png");
        gtk_file_filter_add_suffix(filter, "jpg");
        gtk_file_filter_add_suffix(filter, "jpeg");
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), filter);
        g_object_unref(filter);
        auto* owner = new std::weak_ptr<IMRCustomizeViewController>(s.weakSelf());
        g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
                             std::unique_ptr<std::weak_ptr<IMRCustomizeViewController>> weakOwner(
                                 static_cast<std::weak_ptr<IMRCustomizeViewController>*>(data));
                             GFile* file = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)) : nullptr;
                             char* path = file ? g_file_get_path(file) : nullptr;
                             if (file) g_object_unref(file);
                             auto self = weakOwner->lock();
                             if (path && self) {
                                 IMRConfig::instance().selectedIMRImage = IMRImage::fromFile(path);
                                 self->changeSelectedImage();
                             }
                             g_free(path);
                             g_object_unref(dialog);
                         }),
                         owner);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
    });
    onClick(n.widget("pictureRotate"), this, [](Self& s) { s.handleRotateButtonTap(); });

    // The font list.
    for (std::size_t i = 0; i < fontList().availableFonts().size(); ++i) {
        const IMRFont& font = fontList().availableFonts()[i];
        GtkWidget* label = gtk_label_new(font.title().toUtf8().c_str());
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_family_new(font.fontFamily().toUtf8().c_str()));
        gtk_label_set_attributes(GTK_LABEL(label), attributes);
        pango_attr_list_unref(attributes);
        gtk_label_set_xalign(GTK_LABEL(label), 0);
        gtk_list_box_append(GTK_LIST_BOX(n.widget("fontRows")), label);
        // The row the list puts around the label takes the keyboard: it is read by the font's name.
        platform::widgets::setAccessibleName(gtk_widget_get_parent(label), font.title().toUtf8());
    }
    // A font chosen changes the letters in place: the page is drawn whole again once it has.
    g_signal_connect(n.widget("fontRows"), "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow* row, gpointer data) {
                         auto* self = static_cast<Self*>(data);
                         self->fontList().select(static_cast<std::size_t>(gtk_list_box_row_get_index(row)));
                         self->viewChanged();
                     }),
                     this);

    // Text attributes.
    onValue(n.widget("fontSizeScale"), &n, [](Self& s, double v) { s.fontSizePanel().fontSizeValueChanged(static_cast<float>(v)); });
    onClick(n.widget("boldToggle"), this, [](Self& s) { s.fontSizePanel().boldButtonPressed(); });
    onClick(n.widget("italicToggle"), this, [](Self& s) { s.fontSizePanel().italicsButtonPressed(); });
    onValue(n.widget("letterSpacingScale"), &n,
            [](Self& s, double v) { s.fontSizePanel().letterSpacingValueChanged(static_cast<float>(v)); });
    onValue(n.widget("referenceSizeScale"), &n, [](Self& s, double v) {
        if (s.referencePanel()) s.referencePanel()->fontSizeValueChanged(static_cast<float>(v));
    });
    onClick(n.widget("referenceBold"), this, [](Self& s) {
        if (s.referencePanel()) s.referencePanel()->boldButtonPressed();
    });
    onClick(n.widget("referenceItalic"), this, [](Self& s) {
        if (s.referencePanel()) s.referencePanel()->italicsButtonPressed();
    });

    // Colours.
    onClick(n.widget("colourWhite"), this, [](Self& s) { s.colourPanel().handleWhiteButtonTap(); });
    onClick(n.widget("colourBlack"), this, [](Self& s) { s.colourPanel().handleBlackButtonTap(); });
    onClick(n.widget("colourPick"), this, [](Self& s) {
        s.brightnessSlider().setDelegate(&s.colourPanel());
        s.showColorDetails();
    });
    onValue(n.widget("opacityScale"), &n,
            [](Self& s, double v) { s.colourPanel().handleOpacitySliderValueChanged(static_cast<float>(v)); });
    onClick(n.widget("wordWhite"), this, [](Self& s) { s.wordColourPanel().handleWhiteButtonTap(); });
    onClick(n.widget("wordBlack"), this, [](Self& s) { s.wordColourPanel().handleBlackButtonTap(); });
    onClick(n.widget("wordPick"), this, [](Self& s) {
        s.brightnessSlider().setDelegate(&s.wordColourPanel());
        s.showColorDetails();
    });
    onClick(n.widget("wordUpper"), this, [](Self& s) { s.wordColourPanel().upperCasePressed(); });
    onClick(n.widget("wordLower"), this, [](Self& s) { s.wordColourPanel().lowerCasePressed(); });
    setupColourPickerView();

    // Alignment, shadow, filters.
    onClick(n.widget("alignLeft"), this, [](Self& s) { s.alignmentPanel().handleJustificationButtonTap(AlignmentPanel::kLeftTag); });
    onClick(n.widget("alignCentre"), this,
            [](Self& s) { s.alignmentPanel().handleJustificationButtonTap(AlignmentPanel::kCentreTag); });
    onClick(n.widget("alignRight"), this, [](Self& s) { s.alignmentPanel().handleJustificationButtonTap(AlignmentPanel::kRightTag); });
    onValue(n.widget("lineSpacingScale"), &n, [](Self& s, double v) { s.alignmentPanel().lineSpacingValueChanged(v); });
    onValue(n.widget("textWidthScale"), &n, [](Self& s, double v) { s.alignmentPanel().textWidthValueChanged(v); });
    onClick(n.widget("shadowNone"), this, [](Self& s) { s.shadowPanel().noShadowButtonPressed(0); });
    onClick(n.widget("shadowDrop"), this, [](Self& s) { s.shadowPanel().shadowButtonPressed(); });
    onClick(n.widget("shadowGlow"), this, [](Self& s) { s.shadowPanel().glowButtonPressed(); });
    onValue(n.widget("shadowScale"), &n, [](Self& s, double v) { s.shadowPanel().resizeSliderValueChanged(v); });
    onValue(n.widget("brightnessScale"), &n,
            [](Self& s, double v) { s.colourFilterPanel().brightnessSliderValueChanged(static_cast<float>(v)); });
    onValue(n.widget("contrastScale"), &n,
            [](Self& s, double v) { s.colourFilterPanel().contrastSliderValueChanged(static_cast<float>(v)); });
    onValue(n.widget("saturationScale"), &n,
            [](Self& s, double v) { s.colourFilterPanel().saturationSliderValueChanged(static_cast<float>(v)); });
    onValue(n.widget("blurScale"), &n, [](Self& s, double v) { s.extrasPanel().handleBlurSliderValueChanged(v); });

    viewChanged();
    return n.root;
}

void IMRCustomizeViewController::setupColourPickerView() {
    Native& n = *mNative;
    GtkWidget* field = n.widget("pickerField");
    GtkWidget* strip = n.widget("pickerStrip");
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(field), +[](GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
        auto* self = static_cast<Self*>(data);
        self->colourPicker().setSize(width, height);
        auto picture = self->colourPicker().field();
        if (!picture) return;
        auto surface = CairoPicture::surfaceOf(*picture);
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, self->colourPicker().swatchX() + 0.5, self->colourPicker().swatchY() + 0.5, ColorPicker::kSwatch - 1,
                        ColorPicker::kSwatch - 1);
        cairo_stroke(cr);
    }, this, nullptr);
    gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(strip), +[](GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer data) {
        auto* self = static_cast<Self*>(data);
        self->brightnessSlider().setSize(width, height);
        auto picture = self->brightnessSlider().strip();
        if (!picture) return;
        auto surface = CairoPicture::surfaceOf(*picture);
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_paint(cr);
    }, this, nullptr);
    // A press, a drag and its end on the field or the strip each pick.
    auto pickAt = [](bool isField) {
        GtkGesture* press = gtk_gesture_drag_new();
        g_object_set_data(G_OBJECT(press), "imprint-field", GINT_TO_POINTER(isField ? 1 : 0));
        auto touch = +[](GtkGestureDrag* gesture, double x, double y, gpointer data) {
            auto* self = static_cast<Self*>(data);
            double startX = 0, startY = 0;
            gtk_gesture_drag_get_start_point(gesture, &startX, &startY);
            if (g_object_get_data(G_OBJECT(gesture), "imprint-field")) {
                self->colourPicker().touch(startX + x, startY + y);
            } else {
                self->brightnessSlider().touch(startY + y);
            }
            self->viewChanged();
            GtkWidget* widget = gtk_event_controller_get_widget(GTK_EVENT_CONTROLLER(gesture));
            gtk_widget_queue_draw(widget);
            gtk_widget_queue_draw(gtk_widget_get_next_sibling(widget) ? gtk_widget_get_next_sibling(widget) : widget);
        };
        return std::make_pair(press, touch);
    };
    for (GtkWidget* area : {field, strip}) {
        auto [press, touch] = pickAt(area == field);
        g_signal_connect(press, "drag-update", G_CALLBACK(touch), this);
        g_signal_connect(press, "drag-end", G_CALLBACK(touch), this);
        gtk_widget_add_controller(area, GTK_EVENT_CONTROLLER(press));
    }
}

void IMRCustomizeViewController::loadHTML() {
    if (!mWebView) return;
    const IMRConfig& config = IMRConfig::instance();
    const common::String page = EditorPage::build(EditorPage::templateText(), config.fonts);
    // The page file, written whole into the editor's own folder: the scheme serves it, its
    // script library and the offered fonts only.
    // Without its folder the page has no file, but its script library and fonts are served.
    const auto folder = EditorWorkFolder::get();
    std::filesystem::path pageFile;
    if (const auto* path = std::get_if<std::filesystem::path>(&folder)) {
        pageFile = *path / "composite.html";
        const std::string text = page.toUtf8();
        std::string error;
        if (!common::FileReplacer::replace(pageFile.string(), text.data(), text.size(), error)) {
            KAV_LOG_WARNING("Imprint editor: the page file could not be written: " + error);
        }
    } else {
        KAV_LOG_WARNING("Imprint editor: the page file could not be written: " + std::get<std::string>(folder));
    }
    servedFiles().emplace(pageFile, EditorPage::scriptLibraryFile(), config.fontBaseURL, config.fonts);
    mWebView->loadHtml(page, u"imprint-editor:///");
}

// Escape (the back keys) closes the top panel while the keyboard is in the toolbar or the
// panels; elsewhere it takes the editor back.
bool IMRCustomizeViewController::didGoBack() {
    if (!mNative || !mNative->root) return false;
    GtkRoot* root = gtk_widget_get_root(mNative->root);
    GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
    if (!focus) return false;
    for (const char* id : {"toolbarScroll", "panels"}) {
        GtkWidget* area = mNative->widget(id);
        if (focus == area || gtk_widget_is_ancestor(focus, area)) {
            closeTopPanel();
            return true;
        }
    }
    return false;
}

void IMRCustomizeViewController::viewChanged() {
    if (!mNative || !mNative->root) return;
    // The preview covers the composite in the display's pixels (its scale is 1 headless).
    setPreviewSide(kCompositeSide * std::max(1, gtk_widget_get_scale_factor(mNative->root)));
    Native& n = *mNative;
    n.updating = true;
    if (mPreview && mPreview != n.textured) {
        // Shown at the composite's size: the picture's own size never widens the screen. The
        // texture is made only when the preview changed, not on every control's change.
        auto preview = CairoPicture::blank(kCompositeSide, kCompositeSide);
        cairo_t* cr = cairo_create(preview.get());
        drawCovering(cr, *mPreview, kCompositeSide, kCompositeSide);
        cairo_destroy(cr);
        auto shown = CairoPicture::imageOf(preview.get());
        GdkTexture* texture = textureOf(shown ? *shown : *mPreview);
        gtk_picture_set_paintable(GTK_PICTURE(n.widget("picture")), GDK_PAINTABLE(texture));
        g_object_unref(texture);
        n.textured = mPreview;
    }
    gtk_stack_set_visible_child_name(GTK_STACK(n.widget("panels")), pageOf(mToolbar.top()));
    for (const ToolButton& tool : kTools) {
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(n.widget(tool.id)), mToolbar.selected() == tool.panel);
    }
    gtk_range_set_value(GTK_RANGE(n.widget("fontSizeScale")), mFontSize->getFontSize());
    if (mReferenceSize) gtk_range_set_value(GTK_RANGE(n.widget("referenceSizeScale")), mReferenceSize->getFontSize());
    gtk_range_set_range(GTK_RANGE(n.widget("textWidthScale")), mAlignment->textWidthSliderMinimum(),
                        std::max(mAlignment->textWidthSliderMaximum(), mAlignment->textWidthSliderMinimum() + 1));
    gtk_range_set_value(GTK_RANGE(n.widget("textWidthScale")), mAlignment->textWidthSliderValue());
    gtk_range_set_value(GTK_RANGE(n.widget("lineSpacingScale")), mAlignment->lineSpacingSliderValue());
    gtk_range_set_value(GTK_RANGE(n.widget("shadowScale")), mShadow->sliderValue());
    gtk_range_set_value(GTK_RANGE(n.widget("brightnessScale")), mColourFilter->brightnessSlider());
    gtk_range_set_value(GTK_RANGE(n.widget("contrastScale")), mColourFilter->contrastSlider());
    gtk_range_set_value(GTK_RANGE(n.widget("saturationScale")), mColourFilter->saturationSlider());
    gtk_range_set_value(GTK_RANGE(n.widget("blurScale")), mExtras->blurSliderValue());
    gtk_widget_set_sensitive(n.widget("pictureRotate"), mToolbar.rotateOffered());
    n.updating = false;
    scheduleReport();
    scheduleRepaint();
}

// The engine leaves the old drawing of a transparent page under the new one where its frames
// change in place (old text trails behind the new); a new size makes it draw the page whole.
// Once changes have settled and the page's fonts have loaded (a font chosen is loaded then and
// drawn over the old letters), the page is narrowed by a point and widened back.
void IMRCustomizeViewController::scheduleRepaint() {
    if (!mNative || !mNative->web) return;
    if (mNative->repaintTick) g_source_remove(mNative->repaintTick);
    ++mNative->repaintChange;
    mNative->fontsPending = false;
    mNative->repaintTick = g_timeout_add(120, +[](gpointer data) -> gboolean {
        auto* self = static_cast<Self*>(data);
        Native& n = *self->mNative;
        n.repaintTick = 0;
        // Settled: once the page has been fitted, a page of another width (a new window size)
        // has the block fitted to it again. Widths are compared in the widget's own units,
        // which need not be the page's.
        const int width = gtk_widget_get_width(n.web);
        if (!self->mPageFitted) {
            n.fittedWidth = 0;
        } else if (n.fittedWidth == 0) {
            n.fittedWidth = width;
        } else if (width > 0 && width != n.fittedWidth) {
            n.fittedWidth = width;
            self->sizeChanged();
            return G_SOURCE_REMOVE;
        }
        self->repaintOnceFontsLoaded(0);
        return G_SOURCE_REMOVE;
    }, this);
}

// Asked again every 60 ms while the page loads a font, for at most kFontWait; a page that does
// not answer is drawn whole at once.
void IMRCustomizeViewController::repaintOnceFontsLoaded(int waitedMs) {
    static constexpr int kFontWait = 10000;
    Native& n = *mNative;
    n.fontsPending = true;
    const unsigned change = n.repaintChange;
    // Reading a size lays the page out first, which starts the loads of the fonts it now uses.
    mWebView->evaluateScript(u"(document.body.offsetHeight, document.fonts.status)",
                             [weak = weakSelf(), change, waitedMs](const platform::ScriptResult& result) {
        auto self = weak.lock();
        if (!self || !self->mNative || self->mNative->repaintChange != change || !self->mNative->fontsPending) return;
        Native& native = *self->mNative;
        if (result.json && *result.json == u"\"loading\"" && waitedMs < kFontWait) {
            struct Wait {
                std::weak_ptr<IMRCustomizeViewController> owner;
                unsigned change;
                int waited;
            };
            native.repaintTick = g_timeout_add_full(G_PRIORITY_DEFAULT, 60, +[](gpointer data) -> gboolean {
                auto* wait = static_cast<Wait*>(data);
                auto owner = wait->owner.lock();
                if (!owner || !owner->mNative || owner->mNative->repaintChange != wait->change) return G_SOURCE_REMOVE;
                owner->mNative->repaintTick = 0;
                owner->repaintOnceFontsLoaded(wait->waited + 60);
                return G_SOURCE_REMOVE;
            }, new Wait{weak, change, waitedMs}, +[](gpointer data) { delete static_cast<Wait*>(data); });
            return;
        }
        native.fontsPending = false;
        self->redrawWhole();
    });
}

void IMRCustomizeViewController::redrawWhole() {
    Native& n = *mNative;
    gtk_widget_set_margin_end(n.web, 1);
    n.repaintTick = g_timeout_add(60, +[](gpointer again) -> gboolean {
        Native& native = *static_cast<Self*>(again)->mNative;
        native.repaintTick = 0;
        gtk_widget_set_margin_end(native.web, 0);
        static_cast<Self*>(again)->scheduleReport();
        return G_SOURCE_REMOVE;
    }, this);
}

// Places are those of a laid-out frame: the report waits for the second frame after the last
// change (a frame's layout comes after its tick) and for the way in to have stopped sliding. A
// timer would not do: after the program has been held up, a due timer runs before the frame.
void IMRCustomizeViewController::scheduleReport() {
    if (!platform::StatusReport::enabled() || !mNative || !mNative->root) return;
    mNative->reportFrames = 2;
    if (mNative->reportTick) return;
    mNative->reportTick = gtk_widget_add_tick_callback(
        mNative->root,
        +[](GtkWidget* root, GdkFrameClock*, gpointer data) -> gboolean {
            auto* self = static_cast<Self*>(data);
            Native& n = *self->mNative;
            if (!gtk_widget_get_mapped(root) || platform::widgets::movingAround(root)) return G_SOURCE_CONTINUE;
            if (--n.reportFrames > 0) return G_SOURCE_CONTINUE;
            n.reportTick = 0;
            self->report();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void IMRCustomizeViewController::report() {
    Native& n = *mNative;
    GtkNative* native = gtk_widget_get_native(n.root);
    if (!native) return;
    double offsetX = 0, offsetY = 0;
    gtk_native_get_surface_transform(native, &offsetX, &offsetY);
    platform::StatusReport::Fields fields{{"top", pageOf(mToolbar.top())}, {"selected", pageOf(mToolbar.selected())},
                                          {"left", std::to_string(mAlignment->getDivLeftMargin())},
                                          {"top-margin", std::to_string(mAlignment->getDivTopMargin())},
                                          {"width", std::to_string(mAlignment->getDivWidth())},
                                          {"size", std::to_string(static_cast<int>(mFontSize->getFontSize()))},
                                          {"body", std::to_string(static_cast<int>(mWidthInPixels))},
                                          {"picture", shownSize().first ? std::to_string(shownSize().first) + "x" + std::to_string(shownSize().second) : ""},
                                          {"preview", mPreview ? std::to_string(mPreview->width()) + "x" + std::to_string(mPreview->height()) : ""},
                                          {"blur", std::to_string(static_cast<int>(mBlur))},
                                          {"thumbnails", std::to_string(std::count_if(mPictureViews.begin(), mPictureViews.end(),
                                                                                      [](const auto& view) { return view->image() != nullptr; }))},
                                          {"alert", mLastAlert.toUtf8()},
                                          {"ready", mPageFitted ? "true" : "false"},
                                          {"word", std::to_string(mLastTappedWordIndex)},
                                          {"text", IMRConfig::instance().text.toUtf8()},
                                          {"reference", IMRConfig::instance().reference.toUtf8()},
                                          {"settled", n.repaintTick == 0 && !n.fontsPending && gtk_widget_get_margin_end(n.web) == 0 ? "true" : "false"}};
    auto place = [&](const char* key, GtkWidget* widget) {
        if (!widget || !gtk_widget_get_mapped(widget)) return;
        graphene_point_t centre = GRAPHENE_POINT_INIT(static_cast<float>(gtk_widget_get_width(widget)) / 2,
                                                      static_cast<float>(gtk_widget_get_height(widget)) / 2);
        graphene_point_t inWindow;
        if (!gtk_widget_compute_point(widget, GTK_WIDGET(native), &centre, &inWindow)) return;
        fields.emplace_back(key, std::to_string(static_cast<int>(inWindow.x + offsetX)) + "," +
                                     std::to_string(static_cast<int>(inWindow.y + offsetY)));
    };
    for (const ToolButton& tool : kTools) place(tool.id, n.widget(tool.id));
    for (const char* id : {"composite", "shareButton", "saveButton", "pictureOpen", "fontRows", "fontSizeScale", "boldToggle",
                           "colourPick", "pickerField", "pickerStrip", "alignLeft", "alignRight", "shadowDrop", "shadowGlow",
                           "wordBlack", "contrastScale", "blurScale"}) {
        place(id, n.widget(id));
    }
    if (GtkWidget* list = n.widget("pictureList")) {
        int index = 0;
        for (GtkWidget* child = gtk_widget_get_first_child(list); child; child = gtk_widget_get_next_sibling(child)) {
            place(("picture-" + std::to_string(index++)).c_str(), child);
        }
    }
    if (GtkWidget* rows = n.widget("fontRows")) {
        for (int index = 0; GtkListBoxRow* row = gtk_list_box_get_row_at_index(GTK_LIST_BOX(rows), index); ++index) {
            place(("font-" + std::to_string(index)).c_str(), GTK_WIDGET(row));
        }
    }
    platform::StatusReport::report("imprint-editor", fields);
}

// ---- Share and save on the desktop ----

namespace {

/// How long the engine may take to draw the page for a snapshot (seconds on a loaded machine);
/// past it the share or the save is told as failed.
constexpr guint kSnapshotPatienceSeconds = 30;

/// A snapshot asked of the engine, answered once: by the engine's answer or by the time out.
/// The engine's answer frees it, whichever came first.
struct PendingSnapshot {
    std::weak_ptr<IMRCustomizeViewController> owner;
    EditorShareSurface::Taken taken;
    std::shared_ptr<platform::Image> whole;
    int width = 0;
    int height = 0;
    guint deadline = 0;
    bool answered = false;

    void answer(std::shared_ptr<platform::Image> picture) {
        if (std::exchange(answered, true)) return;
        if (deadline) g_source_remove(std::exchange(deadline, 0u));
        // An editor closed meanwhile is not answered.
        if (owner.lock()) taken(std::move(picture));
    }
};

/// Our picture as the composite shows it (covering the square), the engine's page over it.
std::shared_ptr<platform::Image> composedSnapshot(const platform::Image& whole, int width, int height, GdkTexture* texture) {
    auto canvas = CairoPicture::blank(width, height);
    cairo_t* cr = cairo_create(canvas.get());
    drawCovering(cr, whole, width, height);
    const int pageWidth = gdk_texture_get_width(texture);
    const int pageHeight = gdk_texture_get_height(texture);
    auto page = CairoPicture::blank(pageWidth, pageHeight);
    cairo_surface_flush(page.get());
    gdk_texture_download(texture, cairo_image_surface_get_data(page.get()),
                         static_cast<gsize>(cairo_image_surface_get_stride(page.get())));
    cairo_surface_mark_dirty(page.get());
    cairo_scale(cr, double(width) / pageWidth, double(height) / pageHeight);
    cairo_set_source_surface(cr, page.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return CairoPicture::imageOf(canvas.get());
}

}  // namespace

void IMRCustomizeViewController::snapshot(Taken taken) {
    const auto whole = shownPicture();
    GtkWidget* composite = mNative && mNative->root ? mNative->widget("composite") : nullptr;
    const int width = composite ? gtk_widget_get_width(composite) : 0;
    const int height = composite ? gtk_widget_get_height(composite) : 0;
    if (!mWebView || !whole || width <= 0 || height <= 0) {
        taken(nullptr);
        return;
    }
    // The engine draws the page (transparent where no text is) off the screen, in its own time:
    // the main loop runs on meanwhile, and no other work waits on this thread.
    auto* pending = new PendingSnapshot{weakSelf(), std::move(taken), whole, width, height};
    pending->deadline = g_timeout_add_seconds(kSnapshotPatienceSeconds, +[](gpointer data) -> gboolean {
        auto* late = static_cast<PendingSnapshot*>(data);
        late->deadline = 0;
        KAV_LOG_WARNING("Imprint editor: the page's snapshot did not come in time");
        late->answer(nullptr);
        return G_SOURCE_REMOVE;
    }, pending);
    webkit_web_view_get_snapshot(WEBKIT_WEB_VIEW(platform::widgetOf(static_cast<platform::WebKitWebView&>(*mWebView))),
                                 WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND, nullptr,
                                 +[](GObject* source, GAsyncResult* result, gpointer data) {
                                     std::unique_ptr<PendingSnapshot> done(static_cast<PendingSnapshot*>(data));
                                     GdkTexture* texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                                     if (!done->answered) {
                                         done->answer(texture ? composedSnapshot(*done->whole, done->width, done->height, texture)
                                                              : nullptr);
                                     }
                                     if (texture) g_object_unref(texture);
                                 },
                                 pending);
}

void IMRCustomizeViewController::presentShareMenu(const std::vector<ShareItem>& items) {
    platform::ShareSheetRequest request;
    const auto folder = EditorWorkFolder::get();
    for (const ShareItem& item : items) {
        if (item.picture) {
            if (const auto* reason = std::get_if<std::string>(&folder)) {
                showAlert(u"Share error", common::String::fromUtf8(*reason));
                return;
            }
            const std::string file = (std::get<std::filesystem::path>(folder) / "picture.png").string();
            if (const auto error = writePng(*item.picture, file)) {
                showAlert(u"Share error", *error);
                return;
            }
            request.items.push_back({platform::ShareItem::Kind::image, u"", file});
        } else if (item.file) {
            request.items.push_back({platform::ShareItem::Kind::video, u"", item.file->toUtf8()});
        } else if (item.text) {
            request.items.push_back({platform::ShareItem::Kind::text, *item.text, {}});
        }
    }
    // The menu points at the Share button that asked for it, not at the window's middle.
    if (mNative && mNative->root) {
        if (GtkWidget* button = mNative->widget("shareButton")) {
            platform::setDrawnWidget(mNative->shareAnchor, button);
            request.anchor = mNative->shareAnchor;
        }
    }
    platform::ShareSheet::shared().present(request);
}

std::optional<common::String> IMRCustomizeViewController::savePicture(const platform::Image& picture) {
    if (!mNative || !mNative->root) return common::String(u"The editor is not shown.");
    GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
        "Save the picture", GTK_WINDOW(gtk_widget_get_root(mNative->root)), GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), "picture.png");
    if (const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) {
        GFile* folder = g_file_new_for_path(pictures);
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder, nullptr);
        g_object_unref(folder);
    }
    g_signal_connect(chooser, "response", G_CALLBACK(+[](GtkNativeDialog* dialog, int response, gpointer data) {
                         std::unique_ptr<PendingSave> owned(static_cast<PendingSave*>(data));
                         GFile* file = response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_file(GTK_FILE_CHOOSER(dialog)) : nullptr;
                         char* path = file ? g_file_get_path(file) : nullptr;
                         if (file) g_object_unref(file);
                         g_object_unref(dialog);
                         auto self = owned->owner.lock();
                         if (!self) {
                             g_free(path);
                             return;
                         }
                         if (response == GTK_RESPONSE_ACCEPT && !path) {
                             self->showAlert(u"Save error", u"The picture can only be saved to a local file.");
                         }
                         if (!path) return;
                         if (const auto error = writePng(owned->picture, path)) {
                             self->showAlert(u"Save error", *error);
                         } else if (platform::StatusReport::enabled()) {
                             platform::StatusReport::report("imprint-saved", {{"path", path}});
                         }
                         g_free(path);
                     }),
                     pendingSave(weakSelf(), picture));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
    return std::nullopt;
}

void IMRCustomizeViewController::showAlert(const common::String& title, const common::String& message) {
    mLastAlert = title;
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = title;
    alert->message = message;
    alert->actions.push_back({u"OK", platform::AlertController::ActionStyle::Default, {}});
    if (isViewLoaded()) present(alert, true);
    scheduleReport();
}

void IMRCustomizeViewController::showShareTypeChooser(bool shareOperation) {
    if (!mNative || !mNative->root) return;
    Native& n = *mNative;
    if (n.chooserPopover) gtk_widget_unparent(n.chooserPopover);
    n.chooser = std::make_unique<ShareTypeChooser>(shareOperation, mShareFlow.get());
    GtkWidget* anchor = n.widget(shareOperation ? "shareButton" : "saveButton");
    GtkWidget* popover = gtk_popover_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    // As wide as a row needs, at least 200, and as high as its rows: a height of its own left
    // an empty row under them.
    gtk_widget_set_size_request(box, 200, -1);
    for (int index = 0; index < ShareTypeChooser::kRows; ++index) {
        const auto row = n.chooser->row(index, IMRConfig::instance().locale);
        GtkWidget* button = gtk_button_new_with_label(row.text.isEmpty() ? (index == 0 ? "Picture" : "Video") : row.text.toUtf8().c_str());
        gtk_widget_set_name(button, index == 0 ? "shareTypeImage" : "shareTypeVideo");
        g_object_set_data(G_OBJECT(button), "imprint-row", GINT_TO_POINTER(index));
        g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* pressed, gpointer data) {
                             auto* self = static_cast<Self*>(data);
                             const int chosen = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(pressed), "imprint-row"));
                             gtk_popover_popdown(GTK_POPOVER(self->mNative->chooserPopover));
                             self->mNative->chooser->select(chosen);
                         }),
                         this);
        gtk_box_append(GTK_BOX(box), button);
    }
    gtk_popover_set_child(GTK_POPOVER(popover), box);
    gtk_widget_set_parent(popover, anchor);
    // The save button lies at the window's right edge: the popover stays inside the window.
    platform::widgets::keepPopoverInWindow(popover, anchor, gtk_widget_get_width(anchor) / 2.0, box);
    n.chooserPopover = popover;
    gtk_popover_popup(GTK_POPOVER(popover));
    if (platform::StatusReport::enabled()) {
        platform::StatusReport::report("imprint-share-type", {{"share", shareOperation ? "true" : "false"}});
        // Where the menu's first row and its button are, once it is drawn, for the window tests.
        GtkWidget* first = gtk_widget_get_first_child(box);
        platform::WidgetReport::watch(box, "imprint-share-menu", [first, anchor] {
            return std::optional(platform::WidgetReport::Fields{platform::WidgetReport::widget("at-first", first),
                                                                platform::WidgetReport::widget("at-button", anchor)});
        });
    }
}

void IMRCustomizeViewController::after(double seconds, std::function<void()> step) {
    platform::mainQueue().postDelayed(std::chrono::milliseconds(static_cast<long>(seconds * 1000)), std::move(step));
}

}  // namespace imprint
