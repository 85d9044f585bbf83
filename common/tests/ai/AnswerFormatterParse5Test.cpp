// The answer fragment read back by npm parse5, an HTML5 parser independent of ours: for every
// CommonMark example and a few hostile answers, the parsed fragment holds only the
// listed elements with their classes and no other attribute, so nothing of an answer runs.
#include "common/ai/AnswerFormatter.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using common::String;

namespace {

fs::path parse5Modules() { return nodeoracles::modulesOf("assistant-oracles"); }

std::string hexOf(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::string unhex(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

std::vector<std::string> runLines(const std::string& arguments) {
    const fs::path runner = fs::path(__FILE__).parent_path() / "parse5Runner.js";
    const nodeoracles::Run run = nodeoracles::run(parse5Modules(), runner, arguments);
    EXPECT_EQ(run.status, 0) << "the oracle failed";
    std::vector<std::string> lines;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnswerFormatterParse5Test, FragmentsHoldOnlyTheListedElements) {
    const fs::path examples =
        fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "third_party" / "commonmark-examples" /
        "examples.json.gz";
    if (!nodeoracles::installed(parse5Modules(), {"parse5"})) {
        GTEST_SKIP() << "parse5 is not installed (scripts/install-deps installs it)";
    }
    ASSERT_TRUE(fs::exists(examples)) << examples;
    std::vector<std::string> answers;
    for (const auto& line : runLines("examples '" + examples.string() + "'")) answers.push_back(unhex(line));
    ASSERT_GT(answers.size(), 600u) << "the CommonMark examples";
    for (const char* hostile : {"<script>alert(1)</script>", "**<img src=x onerror=alert(1)>**",
                                "# <iframe srcdoc='<script>x</script>'>", "- *<a href='javascript:x'>y</a>*",
                                "&lt;script&gt; &#60;b&#62; &amp;lt;", "> <svg onload=x>", "'\"><style>*{}</style>",
                                "<!-- -->**b**<![CDATA[x]]>", "***\n- a\n  - <b class=x>b</b>\n---"}) {
        answers.emplace_back(hostile);
    }
    const fs::path input = fs::path(::testing::TempDir()) / "answer-fragments.txt";
    {
        std::ofstream out(input);
        for (const auto& answer : answers) {
            out << "x" << hexOf(common::AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(answer)).toUtf8()) << "\n";
        }
    }
    const std::set<std::string> allowed = {
        "div.assistant-response-h1", "div.assistant-response-h2", "div.assistant-response-h3",
        "div.assistant-response-h4", "div.assistant-response-h5", "div.assistant-response-h6",
        "div.assistant-response-p",  "div.assistant-response-bq", "hr.assistant-response-hr",
        "ul.assistant-response-ul",  "li.assistant-response-li",  "b",
        "i",
    };
    const auto parsed = runLines("elements '" + input.string() + "'");
    ASSERT_EQ(parsed.size(), answers.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        std::istringstream items(parsed[i]);
        for (std::string item; items >> item;) {
            if (item == "-") continue;
            seen.insert(item);
            EXPECT_TRUE(allowed.count(item)) << item << " in the answer to: " << answers[i];
        }
    }
    for (const char* element : {"div.assistant-response-h1", "div.assistant-response-p", "hr.assistant-response-hr",
                                "ul.assistant-response-ul", "li.assistant-response-li", "b", "i"}) {
        EXPECT_TRUE(seen.count(element)) << element << " never written: the examples do not reach it";
    }
}

} // namespace
