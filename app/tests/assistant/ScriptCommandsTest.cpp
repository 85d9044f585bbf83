#include "assistant/ScriptCommands.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using app::ScriptCommands;
using common::String;

namespace {

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& command : ScriptCommands::splitAddTextToResponseCommands(String::fromUtf8(text))) {
        out.push_back(command.toUtf8());
    }
    return out;
}

/// The same search with the pattern itself, for inputs short enough for its backtracking.
std::vector<std::string> byPattern(const std::string& text) {
    static const std::regex pattern(R"(addTextToResponse\((?:"[^"]*"|[^)])*\);)");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        out.push_back(std::regex_replace(it->str(), std::regex("\n"), "<br>"));
    }
    return out;
}

} // namespace

TEST(ScriptCommandsTest, FindsTheCallsThePatternFinds) {
    const std::vector<std::string> texts = {
        "addTextToResponse(\"a)b\nc\"); x addTextToResponse(\"d\");",
        "addTextToResponse(\"x); y\")z);",
        "addTextToResponse(\"open);",
        "addTextToResponse(a\"b\"c); addTextToResponse();",
        "no call here",
        "addTextToResponse(\"never closed",
        "addTextToResponse(\"a\"\"b\")); addTextToResponse(\"\");",
    };
    for (const auto& text : texts) EXPECT_EQ(split(text), byPattern(text)) << text;
    EXPECT_EQ(split(texts[0]), (std::vector<std::string>{"addTextToResponse(\"a)b<br>c\");", "addTextToResponse(\"d\");"}));
}

// A call that never ends is given up in linear time, where the pattern backtracks without end.
TEST(ScriptCommandsTest, UnendedCallsAreGivenUpQuickly) {
    std::string text = "addTextToResponse(";
    for (int k = 0; k < 20000; ++k) text += "\"x\" ";
    text += ")";
    EXPECT_TRUE(split(text).empty());
}
