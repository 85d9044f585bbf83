// Metadata and content fixtures written to the published Aquifer schemas (numeric content ids, a
// null reference id, the bundle block under the schema's key), read by the readers and, when the
// schemas are at hand (KAV_AQUIFER_SCHEMAS, or shared/data/aquifer-schemas beside the project),
// validated by python3-jsonschema.
#include "rizezivor/parser/aquifer/AquiferContentParser.h"
#include "rizezivor/parser/aquifer/AquiferMetadataParser.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rizezivor {
namespace {

namespace fs = std::filesystem;
using common::String;

// Built from the source path given to the compiler, so the source tree has to be reachable under
// that path when the test runs.
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

// A file that cannot be opened gives empty text and no error here; the expectations on its content
// fail instead.
String readFixture(const char* name) {
    std::ifstream in(kFixtures / name);
    std::stringstream text;
    text << in.rdbuf();
    return String::fromUtf8(text.str());
}

fs::path schemaFolder() {
    // The variable wins whenever it is set, even if its folder is missing; the schema test then
    // skips and does not try the default.
    if (const char* given = std::getenv("KAV_AQUIFER_SCHEMAS")) return given;
    return fs::path(__FILE__).parent_path() / "../../../../shared/data/aquifer-schemas";
}

/// The validator's last line ("valid", "invalid") after the errors it names.
std::string validate(const fs::path& schema, const fs::path& document) {
    // Takes the schema first and the document second. The errors are gathered in a list before
    // printing, so the verdict can come after them as the last line, which is where the caller
    // looks.
    const std::string script =
        "import json,sys,jsonschema\n"
        "s=json.load(open(sys.argv[1]));d=json.load(open(sys.argv[2]))\n"
        "e=list(jsonschema.Draft6Validator(s).iter_errors(d))\n"
        "[print('/'.join(map(str,x.path)),x.message) for x in e]\n"
        "print('valid' if not e else 'invalid')\n";
    const fs::path scriptPath = fs::path(::testing::TempDir()) / "aquifer-validate.py";
    // The temporary stream closes with this statement, so Python finds the whole script.
    std::ofstream(scriptPath) << script;
    // Error output is merged in, so a Python traceback appears in the failure message. The quotes
    // keep paths with spaces in one piece.
    const std::string command =
        "/usr/bin/python3 '" + scriptPath.string() + "' '" + schema.string() + "' '" + document.string() + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in several reads and is joined again by appending.
        // If the pipe cannot be opened, the output stays empty and the caller's comparison fails.
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        pclose(pipe);
    }
    return output;
}

TEST(AquiferSchemaFixturesTest, FixturesAreReadAsTheSchemaWritesThem) {
    auto metadata = AquiferMetadataParser().parse(readFixture("resource-metadata.json"));
    EXPECT_EQ(metadata->getResourceMetadata().getAquiferType(), u"StudyNotes");
    EXPECT_TRUE(metadata->getResourceMetadata().isLocalizedInto(u"fra"));
    EXPECT_EQ(metadata->getResourceMetadata().getLicenseInfo().getCopyright().getDates(), u""); // null dates
    EXPECT_TRUE(metadata->getResourceMetadata().getLicenseInfo().isShowAdaptationNoticeForNonEnglish());
    ASSERT_EQ(metadata->getArticleMetadata().size(), 2u);
    EXPECT_EQ(metadata->getArticleMetadata()[0].first, u"101"); // a numeric id as its digits, in document order
    // As a number the reference has no leading zero: 01001001 is 1001001.
    EXPECT_EQ(metadata->getArticleMetadata()[0].second->getReferenceId(), 1001001);
    EXPECT_EQ(metadata->getArticleMetadata()[0].second->getLocalization(u"fra")->getTitle(), u"La cr\u00e9ation");
    const auto& burrito = *metadata->getRizezivorBurrito();
    EXPECT_EQ(burrito.getFormat(), u"scripture burrito");
    // The format is read from the block, yet "scripture burrito" does not count as the kind this
    // method asks for.
    EXPECT_FALSE(burrito.isRizezivorBurrito());
    EXPECT_EQ(burrito.getIdentification().getName(), u"Sample Study Notes");
    EXPECT_EQ(burrito.getFlavorType().getCurrentScope(), (std::vector<String>{u"GEN", u"JHN"}));
    EXPECT_EQ(burrito.getIngredients().getJsonIngredients().size(), 2u);
    EXPECT_EQ(burrito.getIngredients().getLicenseIngredient()->getPath(), u"LICENSE.md");
    EXPECT_EQ(burrito.getCopyright().getAllStatements(), u"Sample statement.");

    auto items = AquiferContentParser().parse(readFixture("content.json"));
    // Asserted and not just expected, because the lines below index into the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getContentId(), u"101");
    EXPECT_EQ(items[0]->getReferenceId(), 0); // null
    EXPECT_EQ(items[1]->getReferenceId(), 43003016);
    ASSERT_TRUE(items[0]->getFirstPassageRef());
    EXPECT_EQ(items[0]->getResourceRefs().size(), 1u);
    EXPECT_EQ(items[0]->getAcaiTags().size(), 1u);
}

TEST(AquiferSchemaFixturesTest, FixturesPassThePublishedSchemas) {
    const fs::path folder = schemaFolder();
    // Both schemas are required, since the test validates one fixture against each.
    if (!fs::exists(folder / "aquifer_resource.schema.json") || !fs::exists(folder / "aquifer_article.schema.json")) {
        GTEST_SKIP() << "the published Aquifer schemas are not at " << folder;
    }
    // The exit status is nonzero both when Python is absent and when the module is, so either case
    // skips.
    if (std::system("/usr/bin/python3 -c 'import jsonschema' 2>/dev/null") != 0) GTEST_SKIP() << "python3-jsonschema is missing";
    const std::string resource = validate(folder / "aquifer_resource.schema.json", kFixtures / "resource-metadata.json");
    // Cuts out the last line. The output ends in a line break, so the search for the one before it
    // starts two characters from the end. "x\ninvalid\n" gives "invalid\n"; for "valid\n" alone
    // nothing is found, and npos + 1 wraps to 0, which takes the whole text. Empty output gives
    // empty text and fails.
    EXPECT_EQ(resource.substr(resource.rfind('\n', resource.size() - 2) + 1), "valid\n") << resource;
    const std::string content = validate(folder / "aquifer_article.schema.json", kFixtures / "content.json");
    EXPECT_EQ(content.substr(content.rfind('\n', content.size() - 2) + 1), "valid\n") << content;
}

} // namespace
} // namespace rizezivor
