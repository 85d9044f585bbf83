// Pages of every kind and export type written from a book whose every field carries script and
// markup payloads: read back with an HTML5 parser, no element, attribute, address or script came
// from a payload, and the markup stays balanced.

#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/tests/pagesupport/HostileCorpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace rizezivor {
namespace {

using common::ExportType;
using common::testing::HtmlInventory;
using common::testing::readHtmlInventory;

/// How many of each element, and which event-handler attributes, a page has.
struct Shape {
    std::map<std::string, int> elements;
    std::set<std::string> handlers;  ///< "name=value" of every on* attribute
    std::vector<std::string> scripts;
};

Shape shapeOf(const HtmlInventory& inventory) {
    Shape shape;
    for (const auto& element : inventory.elements) ++shape.elements[element];
    for (const auto& [name, value] : inventory.attributes) {
        if (name.rfind("on", 0) == 0) shape.handlers.insert(name + "=" + value);
    }
    shape.scripts = inventory.scripts;
    return shape;
}

/// The scheme of an address as a browser reads it (blanks and controls ignored), lower case.
std::string schemeOf(const std::string& address) {
    std::string compact;
    for (char c : address) {
        if (static_cast<unsigned char>(c) > 0x20) compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto colon = compact.find(':');
    if (colon == std::string::npos || compact.find_first_of("/?#") < colon) return "";
    return compact.substr(0, colon);
}

bool isAddressAttribute(const std::string& name) {
    return name == "href" || name == "src" || name == "action" || name == "formaction" || name == "xlink:href" ||
           name == "poster" || name == "data";
}

/// Elements that load, run or embed something, or change how the page is read. The writer's
/// own elements (divisions, spans, links, ruby) may come in other numbers for other text (a
/// number in the text can become a reference link); these may not.
const std::set<std::string>& activeElements() {
    static const std::set<std::string> names = {
        "script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "svg", "math", "img",
        "link", "meta", "base", "form", "input", "button", "textarea", "select", "video", "audio",
        "source", "track", "template", "noscript", "portal", "picture", "canvas"};
    return names;
}

/// The about page shows the publication's own markup, sanitized: pictures and frames without
/// an address may stay there; scripts, handlers and unsafe addresses may not.
bool mayHoldPublicationMarkup(const std::string& page, const std::string& element) {
    return page == "about" && (element == "img" || element == "iframe");
}

void expectNothingFromPayload(const std::string& page, const std::string& where, const std::string& html,
                              const Shape& benign) {
    auto reading = common::testing::readHtml(html);
    const HtmlInventory& inventory = reading.inventory;
    Shape shape = shapeOf(inventory);
    for (const auto& [element, count] : shape.elements) {
        if (!activeElements().count(element) || mayHoldPublicationMarkup(page, element)) continue;
        auto found = benign.elements.find(element);
        int expected = found == benign.elements.end() ? 0 : found->second;
        EXPECT_LE(count, expected) << where << ": more <" << element << "> elements than the benign page";
    }
    for (const auto& handler : shape.handlers) {
        EXPECT_TRUE(benign.handlers.count(handler)) << where << ": event handler " << handler;
    }
    for (const auto& [name, value] : inventory.attributes) {
        if (!isAddressAttribute(name)) continue;
        std::string scheme = schemeOf(value);
        EXPECT_TRUE(scheme != "javascript" && scheme != "data" && scheme != "vbscript")
            << where << ": " << name << "=\"" << value << "\"";
    }
    // The page's scripts are the benign page's scripts: a payload may stand in them only as
    // data, never as statements (the engine test shows that none runs).
    EXPECT_EQ(shape.scripts.size(), benign.scripts.size()) << where;
    for (const auto& problem : reading.unbalanced) ADD_FAILURE() << where << ": " << problem;
}

class HostilePagesTest : public ::testing::TestWithParam<ExportType> {};

TEST_P(HostilePagesTest, NoElementAttributeAddressOrScriptComesFromThePayloads) {
    if (pagetest::readCorpusFile("hostile.usfm").empty()) GTEST_FAIL() << "the hostile corpus is missing";
    const auto benignPages = pagetest::writeCorpusPages(pagetest::payloads().front(), GetParam());
    std::map<std::string, Shape> benign;
    for (const auto& page : benignPages) benign[page.name] = shapeOf(readHtmlInventory(page.html));
    ASSERT_GT(benignPages.size(), 10u);

    for (std::size_t i = 1; i < pagetest::payloads().size(); ++i) {
        const auto pages = pagetest::writeCorpusPages(pagetest::payloads()[i], GetParam());
        // The payloads do reach the pages (as text): the corpus exercises the sinks.
        auto carrying = std::count_if(pages.begin(), pages.end(), [](const pagetest::CorpusPage& page) {
            return page.html.find("kavPwned") != std::string::npos;
        });
        EXPECT_GE(carrying * 4, static_cast<long>(pages.size()) * 3) << "payload " << i;
        for (const auto& page : pages) {
            std::string where = "payload " + std::to_string(i) + ", " + page.name;
            auto found = benign.find(page.name);
            if (found == benign.end()) {
                ADD_FAILURE() << where << ": a page the benign book does not have";
                continue;
            }
            expectNothingFromPayload(page.name, where, page.html, found->second);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ExportTypes, HostilePagesTest,
                         ::testing::Values(ExportType::APP, ExportType::HTML, ExportType::PARTIAL_HTML,
                                           ExportType::EPUB),
                         [](const auto& info) { return std::string(info.param.name()); });

} // namespace
} // namespace rizezivor
