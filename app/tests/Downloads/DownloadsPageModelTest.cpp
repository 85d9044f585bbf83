/*
 * Checks the downloads page's logic without a web view or a window. Links are judged from the
 * address, the frame they came from, the page's base address and the row count, and texts are
 * turned into script literals that a real JSON parser reads back. The history and rebuild tests
 * each build their own model, since those calls depend on what was asked before. Rebuilds run
 * through a scheduler passed in by the caller, which lets the test hold the queued tasks and
 * decide when a turn ends.
 */
#include "Downloads/DownloadsPageModel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>

using app::DownloadsPageModel;
using Kind = DownloadsPageModel::LinkKind;

namespace {

const common::String kBase = u"http://127.0.0.1:4711/runtime/";

// A row of -1 means the link names no row, which holds for every kind except checkbox and item.
TEST(DownloadsPageModelTest, OnlyTheMainFramesOwnLinkCodesForShownRowsAreActedOn) {
    struct Case {
        const char16_t* address;
        bool mainFrame;
        Kind kind;
        int row;
    };
    const Case cases[] = {
        {u"http://127.0.0.1:4711/runtime/", true, Kind::pageItself, -1},
        {u"", true, Kind::pageItself, -1},
        {u"http://127.0.0.1:4711/runtime/SELECT-ALL", true, Kind::selectAll, -1},
        {u"http://127.0.0.1:4711/runtime/CHECKBOX-3", true, Kind::checkbox, 3},
        {u"http://127.0.0.1:4711/runtime/ITEM-0", true, Kind::item, 0},
        {u"http://127.0.0.1:4711/runtime/ICON-9", true, Kind::item, 9},
        {u"http://127.0.0.1:4711/runtime/INFO-2", true, Kind::item, 2},
        // Rows outside the page, numbers that are not plain, other codes: refused.
        {u"http://127.0.0.1:4711/runtime/CHECKBOX-10", true, Kind::refused, -1},
        {u"http://127.0.0.1:4711/runtime/CHECKBOX--1", true, Kind::refused, -1},
        {u"http://127.0.0.1:4711/runtime/CHECKBOX-99999999999", true, Kind::refused, -1},
        {u"http://127.0.0.1:4711/runtime/ITEM-1x", true, Kind::refused, -1},
        {u"http://127.0.0.1:4711/runtime/sub/CHECKBOX-1", true, Kind::refused, -1},
        {u"http://127.0.0.1:4711/runtime/DELETE-ALL", true, Kind::refused, -1},
        // From a frame inside the page nothing counts, not even an outside link.
        {u"http://127.0.0.1:4711/runtime/CHECKBOX-3", false, Kind::refused, -1},
        {u"https://www.example.org/", false, Kind::refused, -1},
        // Another origin's codes are not the page's.
        {u"http://127.0.0.1:9999/runtime/CHECKBOX-3", true, Kind::openOutside, -1},
        {u"https://www.example.org/help", true, Kind::openOutside, -1},
        {u"file:///etc/passwd", true, Kind::refused, -1},
        {u"javascript:alert(1)", true, Kind::refused, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        // With ten rows the valid numbers are 0 to 9, so ICON-9 is accepted and CHECKBOX-10
        // refused. 99999999999 does not fit a 32-bit int and must be refused rather than wrapped
        // into some valid row.
        const auto link = DownloadsPageModel::decideLink(c.address, c.mainFrame, kBase, 10);
        EXPECT_EQ(link.kind, c.kind);
        EXPECT_EQ(link.row, c.row);
    }
}

// Decodes the literal with Python's JSON parser, so the escaping is not checked against itself.
// The quoted EOF keeps the shell from expanding dollar signs, backquotes and backslashes in the
// literal. Python writes no newline of its own, so the output can be compared exactly. If the pipe
// cannot be opened the result is empty and the comparison fails.
std::string jsonRoundTrip(const std::string& literal) {
    const std::string command = "python3 -c 'import json,sys; sys.stdout.write(json.loads(sys.stdin.read()))' <<'EOF'\n" +
                                literal + "\nEOF";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

TEST(DownloadsPageModelTest, TextsGoIntoScriptsAsJsonThatCannotEndTheScript) {
    const common::String texts[] = {u"Jonah 2", u"He said \"go\" \\ back", u"</script><script>alert(1)</script>",
                                    u"line\nbreak\u2028sep\u2029", u"J\u00f3n\u00e1s \U0001F4D6"};
    for (const auto& text : texts) {
        const std::string literal = DownloadsPageModel::scriptString(text);
        SCOPED_TRACE(literal);
        // An HTML parser ends a script element at its closing tag even inside a quoted string, so
        // the two characters must never appear together.
        EXPECT_EQ(literal.find("</"), std::string::npos);
        EXPECT_EQ(literal.find('\n'), std::string::npos);
        EXPECT_EQ(jsonRoundTrip(literal), text.toUtf8());
    }
    // A null text still has to give a complete literal, or the script around it would not parse.
    EXPECT_EQ(DownloadsPageModel::scriptString(common::String::null()), "\"\"");
}

TEST(DownloadsPageModelTest, HistoryGoesBackToTheTopThenCloses) {
    DownloadsPageModel model;
    model.open(u"bc");
    model.open(u"bc|JON");
    EXPECT_EQ(model.currentId(), u"bc|JON");
    // The two steps lead from bc|JON to bc and then to the empty id, which is the top. The third
    // call returns false because nothing is left to go back to.
    EXPECT_TRUE(model.back());
    EXPECT_TRUE(model.back());
    EXPECT_EQ(model.currentId(), u"");
    EXPECT_FALSE(model.back());
}

TEST(DownloadsPageModelTest, ManyRebuildAsksInOneTurnGiveOneRebuild) {
    DownloadsPageModel model;
    std::deque<std::function<void()>> turn;
    const auto schedule = [&turn](std::function<void()> task) { turn.push_back(std::move(task)); };
    int rebuilds = 0;
    // The first request queues a task and the other 1188 find it pending, so the queue holds one
    // entry.
    for (int i = 0; i < 1189; ++i) model.requestRebuild(schedule, [&] { ++rebuilds; });
    EXPECT_EQ(turn.size(), 1u);
    while (!turn.empty()) {
        // The task is moved out and its entry removed before it runs, so a task that queues
        // another one cannot disturb the entry being executed.
        auto task = std::move(turn.front());
        turn.pop_front();
        task();
    }
    EXPECT_EQ(rebuilds, 1);
    // Running the task must clear the pending state, otherwise this later request would be
    // swallowed.
    model.requestRebuild(schedule, [&] { ++rebuilds; });
    turn.front()();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(DownloadsPageModel::barFor(true, false).cancel, true);
    EXPECT_EQ(DownloadsPageModel::barFor(false, true).download, true);
}

}  // namespace
