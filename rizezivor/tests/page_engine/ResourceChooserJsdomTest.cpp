// The resource chooser page in jsdom, a DOM independent of the web engine (scripts/install-deps
// installs it): one "R-n" per click on an entry, none outside the entries, changeCheckbox
// switching the picture, a title with markup shown as text.
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/ResourceDisplayWriter.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

namespace fs = std::filesystem;
using common::String;

// Checks the page outside the web engine by handing it to a Node script: the page and a JSON list
// of steps are written to a temporary folder, the runner plays them in jsdom, and its printed JSON
// is parsed for codes, values and errors. The modules found here serve both the installed check
// and the run, so the two cannot disagree.
fs::path chooserJsdomModules() { return nodeoracles::modulesOf("jsdom"); }

// A missing key gives an empty list, just as an empty array does. A caller who must tell them
// apart has to look for the key first, as the test does for the codes.
std::vector<std::string> textsOf(const common::JsonObject& result, const char16_t* key) {
    std::vector<std::string> texts;
    if (auto array = result.getValueAsArray(key)) {
        for (const auto& value : *array) texts.push_back(value.getString().toUtf8());
    }
    return texts;
}

TEST(ResourceChooserJsdomTest, EachClickSendsOneEntryCodeAndPicturesSwitch) {
    if (!nodeoracles::installed(chooserJsdomModules(), {"jsdom"})) {
        GTEST_SKIP() << "jsdom is not installed (scripts/install-deps installs it)";
    }
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    pagetest::InstalledStrings strings(*fixture.library);
    ResourceCollections& collections = fixture.library->getResourceCollections();
    ResourceConfig& settings = fixture.collection->getResourceConfig();
    for (const char16_t* id : {u"A", u"B", u"C"}) collections.add(String(id))->setTitle(String(u"Notes ") + id);
    collections.get(2)->setTitle(u"<img src=x onerror=\"location='X'\">Notes & more");
    settings.getOrAddResourceCollectionConfigFromId(u"A")->setDisplayed(true);
    // B is left out of the numbering, so the steps below reach C as entry 1.
    settings.getOrAddResourceCollectionConfigFromId(u"B")->setAvailable(false);
    settings.getOrAddResourceCollectionConfigFromId(u"C");
    const std::string page = ResourceDisplayWriter(fixture.library).getHtmlForResourceConfig(*fixture.collection).toUtf8();

    const fs::path folder = fs::path(::testing::TempDir()) / "chooser-jsdom";
    fs::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete before Node
    // opens it. A file from an earlier run is overwritten.
    std::ofstream(folder / "page.html") << page;
    // The pieces join into one JSON array of four clicks and four scripts. Entry 7 does not exist,
    // so that call must do nothing and raise no error.
    std::ofstream(folder / "steps.json")
        << R"js([{"click": "#R-1 .resource-config-title"}, {"click": "#I-0"}, {"click": ".resource-config-heading"},)js"
           R"js( {"click": "#R-1"},)js"
           R"js( {"eval": "changeCheckbox(1, true); document.getElementById('I-1').getAttribute('src')"},)js"
           R"js( {"eval": "changeCheckbox(0, false); document.getElementById('I-0').getAttribute('src')"},)js"
           R"js( {"eval": "changeCheckbox(7, true); document.querySelectorAll('.resource-config-title img').length"},)js"
           R"js( {"eval": "document.getElementById('R-1').textContent.trim()"}])js";
    // Found beside this source file, so the source tree must still be in place when the test runs.
    const fs::path runner = fs::path(__FILE__).parent_path() / "chooserJsdomRunner.js";
    // Error output is merged into the result, so a failed run shows its reason in the messages
    // below. The quotes keep paths with spaces whole.
    const std::string output =
        nodeoracles::run(chooserJsdomModules(), runner, "'" + (folder / "page.html").string() + "' '" + (folder / "steps.json").string() + "' 2>&1").output;
    auto result = common::JsonParser().parse(String::fromUtf8(output));
    // Must come before the result is dereferenced: output that is not the expected JSON ends the
    // test here and is printed.
    ASSERT_TRUE(result && result->getValueAsArray(u"codes")) << output;
    // The title, the picture and the entry itself each send one code; the heading, clicked third,
    // sends none.
    EXPECT_EQ(textsOf(*result, u"codes"), (std::vector<std::string>{"R-1", "R-0", "R-1"})) << output;
    // One value for each script step, in order; clicks add none. The last is the title read back
    // as text, its markup unchanged.
    EXPECT_EQ(textsOf(*result, u"values"),
              (std::vector<std::string>{"ic_checkbox_24_black.png", "ic_checkbox_outline_24_black.png", "0",
                                        "<img src=x onerror=\"location='X'\">Notes & more"}))
        << output;
    EXPECT_TRUE(textsOf(*result, u"errors").empty()) << output;
}

} // namespace
} // namespace rizezivor
