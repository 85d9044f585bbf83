#include "common/text/TextLines.h"

#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using common::String;
using common::StringList;
using common::TextLines;

// What the lines must be: the text decoded whole, then split.
StringList expectedLines(const std::string& utf8) {
    return common::StringUtils::splitByNewLine(String::fromUtf8(utf8));
}

StringList linesOf(const TextLines& lines) {
    StringList out;
    for (std::u16string_view line : lines.views()) out.emplace_back(line);
    return out;
}

TEST(TextLinesTest, LineEndsAndEmptyLinesSplitAsTheDecodedText) {
    const std::string texts[] = {"",         "\n",          "a",          "a\n",          "a\n\n\n",
                                 "\r\n\r\n", "a\r\nb",      "a\rb\r",     "a\n\rb",       "\n\na",
                                 "x\r",      "one\r\n\r\n", "\r\r\nlast", "no end at all"};
    for (const std::string& text : texts) {
        const TextLines lines = TextLines::splitUtf8(text);
        EXPECT_EQ(linesOf(lines), expectedLines(text)) << ::testing::PrintToString(text);
        EXPECT_EQ(lines.toStringList(), expectedLines(text)) << ::testing::PrintToString(text);
    }
    EXPECT_EQ(TextLines::splitUtf8("").size(), 1u);
    EXPECT_TRUE(TextLines().empty());
}

// Every line is decoded into its own place in the one block: lines of every length around the
// widening pieces, with a multi-byte, four-byte or broken sequence anywhere, must not run into
// each other, and the last one (no line end after it) must end inside the block.
TEST(TextLinesTest, LinesOfEveryLengthWithOddBytesAnywhereKeepTheirOwnUnits) {
    const char* odd[] = {"", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF", "\xE2\x80", "\xD7\xA6\xD7\xA7"};
    for (const char* bytes : odd) {
        std::string text;
        for (std::size_t length = 0; length <= 40; ++length) {
            std::string line;
            for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + (length + i) % 26);
            line.insert((length * 5) % (length + 1), bytes);
            text += line + (length % 3 == 0 ? "\r\n" : "\n");
        }
        for (std::size_t last = 0; last <= 33; ++last) {
            const std::string whole = text + std::string(last, 'z') + (last % 2 == 0 ? bytes : "");
            EXPECT_EQ(linesOf(TextLines::splitUtf8(whole)), expectedLines(whole))
                << ::testing::PrintToString(std::string(bytes)) << " last " << last;
        }
    }
}

TEST(TextLinesTest, MovedLinesStillViewTheirText) {
    for (const std::string text : {"ab\ncd", "a much longer first line than any short buffer holds\nsecond"}) {
        TextLines first = TextLines::splitUtf8(text);
        const TextLines moved = std::move(first);
        std::vector<TextLines> kept;
        kept.push_back(TextLines::splitUtf8(text));
        kept.emplace_back(TextLines::splitUtf8("x"));
        EXPECT_EQ(linesOf(moved), expectedLines(text));
        EXPECT_EQ(linesOf(kept.front()), expectedLines(text));
    }
}

// A freed block is taken again by the thread's next text: lines still alive keep their own text
// whatever is split and freed around them, a text past the kept size too, and lines freed on
// another thread hand their block to that thread.
TEST(TextLinesTest, BlocksTakenAgainNeverShareText) {
    const auto textOf = [](char letter, std::size_t lines, std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < lines; ++i) text += std::string(length, static_cast<char>(letter + i % 3)) + "\n";
        return text;
    };
    const std::string texts[] = {textOf('a', 2, 3),   textOf('d', 200, 40),   textOf('g', 1, 1),
                                 textOf('j', 200, 40), textOf('m', 9000, 70), textOf('p', 3, 5)};
    std::vector<std::pair<std::string, TextLines>> alive;
    for (int round = 0; round < 3; ++round) {
        for (const std::string& text : texts) {
            alive.emplace_back(text, TextLines::splitUtf8(text));
            // Every other one is freed at once, its block kept for the next.
            if (alive.size() % 2 == 0) alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(alive.size() / 2));
            for (const auto& [kept, lines] : alive) ASSERT_EQ(linesOf(lines), expectedLines(kept)) << round;
        }
    }
    TextLines moved = TextLines::splitUtf8(texts[1]);
    std::thread([&] { TextLines gone = std::move(moved); }).join();
    const TextLines after = TextLines::splitUtf8(texts[3]);
    EXPECT_EQ(linesOf(after), expectedLines(texts[3]));
    for (const auto& [kept, lines] : alive) EXPECT_EQ(linesOf(lines), expectedLines(kept));
}

} // namespace
