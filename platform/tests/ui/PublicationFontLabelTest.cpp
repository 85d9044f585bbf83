// A publication's font file registered for the app draws a GTK label in its own face: a copy of
// DejaVu Serif renamed with fontTools (so that no installed font has its family) is unknown
// before registration, known by its PostScript name after, and the label shown in a real window
// is laid out in that face. Needs a display (`xvfb-run -a`) and python3-fonttools; skips without.
#include "platform/testing/WindowTestDisplay.h"
#include "platform/text/FontconfigFontService.h"
#include "platform/ui/Font.h"
#include "platform/ui/WidgetSupport.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform {
namespace {

// Written into the font's family and full name records by the script in SetUp(), and later
// compared with the family that Pango reports.
constexpr const char* kFamily = "DejaVu Serif Publication";
// The script in SetUp() spells this name out again as a plain literal, so a change here has to be
// made there too.
constexpr const char16_t* kPostScriptName = u"DejaVuSerifPublication";

/// The family Pango laid the label's first run out in.
std::string laidOutFamily(GtkWidget* label) {
    // The layout and its line belong to the label and are not freed here; the font description
    // below is a new object and is. A line without text has no runs, which gives an empty family.
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
    PangoLayoutLine* line = layout ? pango_layout_get_line_readonly(layout, 0) : nullptr;
    if (!line || !line->runs) return {};
    auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
    // The run's font is the one Pango chose after any fallback. Asking for the family named in the
    // CSS would not show whether that face was really used.
    PangoFontDescription* described = pango_font_describe(run->item->analysis.font);
    // Copied into a string before the description is freed, since the returned characters belong
    // to the description.
    std::string family = pango_font_description_get_family(described);
    pango_font_description_free(described);
    return family;
}

class PublicationFontLabelTest : public testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::prepareWindowTestDisplay()) GTEST_SKIP() << "no display: run under xvfb-run -a";
        if (auto missing = testenv::missingVariable("KAV_SOURCE_DIR")) GTEST_SKIP() << *missing;
        const std::string source = testenv::sourceDir().string();
        // The process id keeps runs going on at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kav-label-font-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Name IDs 1 and 16 are the family names, 4 the full name and 6 the PostScript name. The
        // loop changes each matching record, so no platform or language variant keeps the old
        // name.
        const std::string script = "from fontTools.ttLib import TTFont\n"
                                   "f = TTFont('" + (std::filesystem::path(source) / "samples/web/DejaVuSerif.ttf").string() + "')\n"
                                   "for n in f['name'].names:\n"
                                   "    if n.nameID in (1, 4, 16): n.string = '" + kFamily + "'\n"
                                   "    if n.nameID == 6: n.string = 'DejaVuSerifPublication'\n"
                                   "f.save('" + (folder / "Publication.ttf").string() + "')\n";
        // The quoted delimiter stops the shell from expanding anything in the script. The script
        // ends with a newline, which puts the closing PYEOF on a line of its own as the shell
        // requires.
        const std::string command = "/usr/bin/python3 - 2>/dev/null <<'PYEOF'\n" + script + "PYEOF";
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "python3-fonttools is not installed";
    }
    void TearDown() override {
        // TearDown() also runs after a skip, and the folder is still empty if SetUp() skipped
        // before naming it.
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(PublicationFontLabelTest, ALabelDrawsInTheRegisteredPublicationFace) {
    // Has to come before registerFile(): it shows that the later success is due to the
    // registration and not to an installed font.
    EXPECT_FALSE(Font::make(kPostScriptName, 20)) << "no font of that name before registration";
    FontconfigFontService service;
    auto face = service.registerFile(folder, u"Publication.ttf");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->postScriptName, kPostScriptName);
    auto font = Font::make(face->postScriptName, 20);
    ASSERT_TRUE(font) << "the PostScript name is known once registered";
    EXPECT_EQ(font->face().family.toUtf8(), kFamily);

    GtkWidget* window = gtk_window_new();
    GtkWidget* label = gtk_label_new("In the beginning was the Word");
    gtk_widget_add_css_class(label, "publication-label");
    GtkCssProvider* provider = gtk_css_provider_new();
    // cssFont() supplies the declarations, and the class selector ties them to this one label,
    // although the provider is added for the whole display.
    const std::string css = ".publication-label {" + widgets::cssFont(font) + " }";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1);
    gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(provider),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_window_set_child(GTK_WINDOW(window), label);
    gtk_window_present(GTK_WINDOW(window));
    const gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    // Being mapped is not enough: the width is above zero only once the label has been given its
    // size. The deadline, ten seconds in microseconds, ends the wait if the window never gets that
    // far.
    while (!(gtk_widget_get_mapped(label) && gtk_widget_get_width(label) > 0) && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
    }
    ASSERT_TRUE(gtk_widget_get_mapped(label)) << "the window was not shown";
    EXPECT_EQ(laidOutFamily(label), kFamily);
    // The display holds its own reference to the provider, so it is removed there before the test
    // gives up the reference it got at creation. Left in place, the style would apply to later
    // windows of this process.
    gtk_style_context_remove_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(provider));
    g_object_unref(provider);
    gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace platform
