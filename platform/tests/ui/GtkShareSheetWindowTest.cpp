// The share sheet in a real GTK window, chosen with keys sent through the display server: the
// text copied reaches the display's clipboard and the reader sees it confirmed; Escape closes
// the menu without doing anything; the request is told once as each menu goes, whether a row was
// chosen. Run under `xvfb-run -a`; skips without a display or xdotool.
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/OwnWindowDriver.h"
#include "platform/testing/WindowTestDisplay.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/GtkShareSheet.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace platform {
namespace {

class GtkShareSheetWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sDisplay = testsupport::prepareWindowTestDisplay(); }

    void SetUp() override {
        if (auto missing = testsupport::inputWindowTestUnavailable(sDisplay)) GTEST_SKIP() << *missing;
        setMainQueue(&queue);
        window = std::make_unique<GtkScreenWindow>(std::make_shared<Screen>());
        window->show();
        auto* native = static_cast<GtkWidget*>(window->nativeWindow());
        std::string why;
        driver = testsupport::ownWindowDriver(*window, why);
        if (!driver) GTEST_SKIP() << why;
        ASSERT_TRUE(driver->focus());
        ASSERT_TRUE(GtkScreenWindow::processEventsUntil([native] {
            return gtk_window_is_active(GTK_WINDOW(native)) && gtk_widget_get_width(native) > 0;
        }));
        sheet = std::make_unique<GtkShareSheet>(*window);
    }
    void TearDown() override {
        sheet.reset();
        window.reset();
        setMainQueue(nullptr);
    }

    bool menuShown() {
        return GtkScreenWindow::processEventsUntil([this] {
            auto* menu = static_cast<GtkWidget*>(sheet->menuWidget());
            return menu && gtk_widget_get_mapped(menu);
        });
    }

    /// The display clipboard's text, read back through GDK as another reader would.
    std::optional<std::string> clipboardText() {
        struct Read {
            bool done = false;
            std::optional<std::string> text;
        } read;
        gdk_clipboard_read_text_async(
            gdk_display_get_clipboard(gdk_display_get_default()), nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                auto* reading = static_cast<Read*>(data);
                if (char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr)) {
                    reading->text = text;
                    g_free(text);
                }
                reading->done = true;
            },
            &read);
        if (!GtkScreenWindow::processEventsUntil([&read] { return read.done; })) return std::nullopt;
        return read.text;
    }

    static bool sDisplay;
    ManualMainQueue queue;
    std::unique_ptr<GtkScreenWindow> window;
    std::unique_ptr<GtkShareSheet> sheet;
    std::optional<testsupport::DisplayDriver> driver;
};
bool GtkShareSheetWindowTest::sDisplay = false;

TEST_F(GtkShareSheetWindowTest, CopyWithTheKeyboardPutsTheTextOnTheClipboard) {
    ShareSheetRequest request;
    request.items = {{ShareItem::Kind::text, u"Blessed are the meek \u00e9", {}}};
    std::vector<common::String> opened;
    request.openAddress = [&opened](const common::String& address) {
        opened.push_back(address);
        return true;
    };
    std::vector<bool> told;
    request.closed = [&told](bool chosen) { told.push_back(chosen); };

    sheet->present(request);
    ASSERT_TRUE(menuShown());
    // Not set on the window's stack of layers: GTK finds no page of the stack for it in the
    // accessible tree and, with accessibility on, ends the program.
    EXPECT_FALSE(GTK_IS_STACK(gtk_widget_get_parent(static_cast<GtkWidget*>(sheet->menuWidget()))));
    ASSERT_TRUE(driver->key("Escape"));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([this] { return sheet->menuWidget() == nullptr; }))
        << "Escape closes the menu";
    EXPECT_TRUE(sheet->confirmationText().empty());
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&told] { return !told.empty(); })) << "the closing is told";
    EXPECT_EQ(told, std::vector<bool>{false}) << "closed without a choice";

    // The menu opens on its first row; Down moves to the second, Send by Email.
    sheet->present(request);
    ASSERT_TRUE(menuShown());
    ASSERT_TRUE(driver->key("Down"));
    ASSERT_TRUE(driver->key("Return"));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([&opened] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<common::String>{u"mailto:?body=Blessed%20are%20the%20meek%20%C3%A9"});
    EXPECT_TRUE(sheet->confirmationText().empty());
    EXPECT_EQ(told, (std::vector<bool>{false, true})) << "a row chosen, after its action";

    sheet->present(request);
    ASSERT_TRUE(menuShown());
    ASSERT_TRUE(driver->key("Return"));
    ASSERT_TRUE(GtkScreenWindow::processEventsUntil([this] { return !sheet->confirmationText().empty(); }))
        << "the first row, Copy, is chosen";
    EXPECT_EQ(sheet->confirmationText(), "Text copied");
    EXPECT_EQ(clipboardText(), std::optional<std::string>("Blessed are the meek \u00e9"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(sheet->menuWidget(), nullptr);
    // Once each: the going of a menu answered by a choice tells nothing more, as the next
    // menu's closing shows.
    sheet->present(request);
    ASSERT_TRUE(menuShown());
    ASSERT_TRUE(driver->key("Escape"));
    EXPECT_TRUE(GtkScreenWindow::processEventsUntil([&told] { return told.size() == 4; }));
    EXPECT_EQ(told, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace platform
