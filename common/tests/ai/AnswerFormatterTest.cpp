#include "common/ai/AnswerFormatter.h"
#include "common/ai/BaseAIManager.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using common::AnswerFormatter;
using common::String;

namespace {

std::string format(const std::string& markdown) {
    return AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(markdown)).toUtf8();
}

const std::string P = "\r\n<div class='assistant-response-p'>";
const std::string UL = "\r\n<ul class='assistant-response-ul'>";
const std::string LI = "\r\n<li class='assistant-response-li'>";

/// Every tag of the fragment is one of the allowed ones with its class.
bool onlyAllowedMarkup(const std::string& html) {
    static const std::regex tag("<[^>]*>");
    static const std::regex allowed(
        "<(div class='assistant-response-(h[1-6]|bq|p)'|/div|hr class='assistant-response-hr'|"
        "ul class='assistant-response-ul'|/ul|li class='assistant-response-li'|/li|b|/b|i|/i)>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
        if (!std::regex_match(it->str(), allowed)) return false;
    }
    return true;
}

} // namespace

TEST(AnswerFormatterTest, Blocks) {
    struct Case {
        const char* markdown;
        std::string html;
    };
    const std::vector<Case> cases = {
        {"Hello **world**", P + "Hello <b>world</b></div>"},
        {"- a\n  - b\n- c", UL + LI + "a" + UL + LI + "b</li></ul></li>" + LI + "c</li></ul>"},
        {"- a\n\t- b", UL + LI + "a" + UL + LI + "b</li></ul></li></ul>"},
        {"***word***", P + "<b><i>word</b></i></div>"},
        {"**open", P + "<b>open</b></div>"},
        {"a <b> ?", P + "a &lt;b&gt;&nbsp;?</div>"},
        {"- - -", "\r\n<hr class='assistant-response-hr'>"},
        {"***", "\r\n<hr class='assistant-response-hr'>"},
        {"-word", P + "-word</div>"},
        {"- a\n=== x\n- b", UL + LI + "a</li>" + LI + "b</li></ul>"},
        {"## Title *x*", "\r\n<div class='assistant-response-h2'>Title <i>x</i></div>"},
        {"#", "\r\n<div class='assistant-response-h1'></div>"},
        {"####### seven", P + "####### seven</div>"},
        {"#tag", P + "#tag</div>"},
        {"> quoted > more", "\r\n<div class='assistant-response-bq'>quoted &gt; more</div>"},
        {"one\r\ntwo\rthree", P + "one</div>" + P + "two</div>" + P + "three</div>"},
        {"- a\n\n- b", UL + LI + "a</li></ul>" + UL + LI + "b</li></ul>"},
        {"", ""},
        // Entities are decoded before escaping, so none is escaped twice.
        {"&lt;x&gt; &amp;", P + "&lt;x&gt; &amp;</div>"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(c.markdown), c.html) << c.markdown;
    EXPECT_EQ(AnswerFormatter::formatMarkdownAsHtml(String()).toUtf8(), "");
}

// Answers are outside text: nothing in them becomes markup, whatever markup they hold.
TEST(AnswerFormatterTest, AnswerTextNeverBecomesMarkup) {
    const std::vector<std::string> hostile = {
        "<script>alert(1)</script>",
        "# <img src=x onerror=alert(1)>",
        "- <a href='javascript:x'>**b**</a>",
        "> &lt;script&gt;",
        "&#60;iframe&#62;",
        "<div class='assistant-response-p'>fake</div>",
        "\"'`<!--",
    };
    for (const auto& text : hostile) {
        const std::string html = format(text);
        EXPECT_TRUE(onlyAllowedMarkup(html)) << text << " -> " << html;
    }
}

TEST(AnswerFormatterTest, ScriptStringsAndErrorBodies) {
    EXPECT_EQ(AnswerFormatter::encodeForJavaScript(String(u"a\\b\r\n\"c\u2028")).toUtf8(), "a\\\\b\\n\\\"c\\u2028");
    struct Case {
        const char* body;
        String message;
    };
    const std::vector<Case> cases = {
        {"{\"error\":{\"message\":\"Invalid key\"}}", String(u"Invalid key")},
        {"", String(u"")},
        {"<html>500</html>", String(u"")},
        {"{\"error\":{\"code\":1}}", String()},
        {"{\"error\":\"flat\"}", String(u"")},
    };
    for (const auto& c : cases) {
        const String got = AnswerFormatter::getErrorMessageFromResponseBody(String::fromUtf8(c.body));
        EXPECT_EQ(got.isNull(), c.message.isNull()) << c.body;
        EXPECT_EQ(got, c.message) << c.body;
    }
}

// Each piece re-renders the whole answer so far; "[DONE]" shows the footer and adds nothing.
TEST(AnswerFormatterTest, StreamedPiecesShowTheWholeAnswer) {
    common::BaseAIManager manager(nullptr);
    EXPECT_EQ(manager.getJavaScriptToRunInViewer(String(u"Hel")).toUtf8(),
              "setResponseHtml(\"\\n<div class='assistant-response-p'>Hel</div>\");");
    EXPECT_EQ(manager.getJavaScriptToRunInViewer(String(u"lo \"x\"\n- y")).toUtf8(),
              "setResponseHtml(\"\\n<div class='assistant-response-p'>Hello &quot;x&quot;</div>\\n<ul "
              "class='assistant-response-ul'>\\n<li class='assistant-response-li'>y</li></ul>\");");
    EXPECT_EQ(manager.getJavaScriptToRunInViewer(String(u"[DONE]")).toUtf8(), "showFooter();");
    EXPECT_EQ(manager.getResponseState().getMarkdown().toUtf8(), "Hello \"x\"\n- y");
}
