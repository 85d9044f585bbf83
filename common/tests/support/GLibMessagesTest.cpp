// Which printed messages of GLib and the toolkit fail a test: the criticals of any domain and the
// warnings of the libraries our code calls, read from the lines of the process under test only;
// the machine's own warnings and the engine's messages pass.
#include "common/tests/support/GLibMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GLibMessagesTest, ACriticalOrAToolkitWarningOfTheProgramIsACallersFaultAndTheMachinesAreNot) {
    struct Case {
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"(org.kav.reader:11460): Gtk-CRITICAL **: 23:13:16.292: gtk_text_buffer_remove_selection_clipboard: "
         "assertion 'selection_clipboard != NULL' failed",
         true},
        {"(org.kav.reader:7775): Gtk-WARNING **: 23:34:05.145: Trying to snapshot GtkOverlay 0x62500024faf0 without a "
         "current allocation",
         true},
        {"(org.kav.reader:1): GLib-GObject-CRITICAL **: 10:00:00.000: g_object_unref: assertion 'G_IS_OBJECT (object)' "
         "failed",
         true},
        {"(org.kav.reader:1): GLib-GObject-WARNING **: 10:00:00.000: invalid cast from 'GtkLabel' to 'GtkButton'", true},
        {"** (org.kav.reader:1): CRITICAL **: 10:00:00.000: something without a domain", true},
        // The machine's: no session bus, no GL, an icon missing.
        {"(org.kav.reader:11460): Gtk-WARNING **: 23:13:15.275: Unable to acquire session bus: Failed to execute child "
         "process", false},
        {"** (org.kav.reader:11460): WARNING **: 23:13:15.266: Disabled hardware acceleration because GTK failed to "
         "initialize GL",
         false},
        // Another process's (the engine's page process), and lines that are no message at all.
        {"(WebKitWebProcess:42): Gtk-CRITICAL **: 10:00:00.000: gtk_widget_show: assertion failed", false},
        {"** (process:2): WARNING **: 23:13:15.496: Can't connect to a11y bus", false},
        {"Gsk-Message: 23:13:15.345: Failed to realize renderer of type 'GskGLRenderer'", false},
        {"I ProcessEntry::run: Main: first chapter page loaded 1164 ms after process start", false},
        {"(org.kav.reader:1): Gtk-DEBUG **: not a warning", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(testenv::callersFaults(c.line, "org.kav.reader").size(), c.fault ? 1u : 0u);
    }
    // Among other lines, each fault once, as printed.
    std::string output;
    for (const Case& c : cases) output += std::string(c.line) + "\n";
    const auto faults = testenv::callersFaults(output, "org.kav.reader");
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_EQ(faults.front(), cases[0].line);
}

TEST(GLibMessagesTest, AMessageIsReadIntoItsProgramDomainLevelAndText) {
    const auto message = testenv::parseGLibMessage("(kav_page_probe:77): Gdk-WARNING **: 10:00:00.000: the text");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->program, "kav_page_probe");
    EXPECT_EQ(message->domain, "Gdk");
    EXPECT_EQ(message->level, "WARNING");
    EXPECT_EQ(message->text, "10:00:00.000: the text");
    const auto bare = testenv::parseGLibMessage("** (a.b:1): CRITICAL **: x");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->domain, "");
    EXPECT_EQ(bare->level, "CRITICAL");
    for (const char* other : {"(x): y", "(a:1) Gtk-WARNING **: x", "(a:1): two words **: x", "plain text"}) {
        EXPECT_FALSE(testenv::parseGLibMessage(other)) << other;
    }
}

}  // namespace
