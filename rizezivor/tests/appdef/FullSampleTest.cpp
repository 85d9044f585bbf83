// The hand-written sample definition that uses every element the reader knows: it reads without
// a problem, and both written forms read back to the same model (compared through the builder
// form, which writes everything the model holds).
#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using namespace appdeftest;

// The first line where two written documents differ, with the line of each (the app form is
// split at each start tag so that its one line can be compared too).
std::string firstDifference(const std::string& expected, const std::string& actual) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::string line;
        for (char c : text) {
            if (c == '\n' || (c == '<' && !line.empty() && line.back() == '>')) {
                out.push_back(line);
                line.clear();
                if (c == '\n') continue;
            }
            line += c;
        }
        out.push_back(line);
        return out;
    };
    auto a = lines(expected);
    auto b = lines(actual);
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string left = i < a.size() ? a[i] : "<end>";
        std::string right = i < b.size() ? b[i] : "<end>";
        if (left != right) {
            std::string context = i > 0 ? a[i - 1] : "";
            return "after \"" + context + "\": expected \"" + left + "\", got \"" + right + "\"";
        }
    }
    return "";
}

std::string fullSample() { return readDataFile("FullSample.xml"); }

TEST(FullSampleTest, ReadsWithoutProblems) {
    std::string xml = fullSample();
    ASSERT_FALSE(xml.empty());
    auto library = newLibrary();
    ConfigParser parser;
    parser.setLibrary(library);
    ASSERT_TRUE(parser.parseString(common::String::fromUtf8(xml))) << parser.getErrorMessage().toUtf8();
    for (const auto& problem : parser.getProblems()) ADD_FAILURE() << problem.toUtf8();
    EXPECT_EQ(library->getProjectName(), u"Sample Scripture App");
    EXPECT_FALSE(library->getBookCollections().isEmpty());
}

TEST(FullSampleTest, BothFormsReadBackToTheSameModel) {
    auto library = readLibrary(fullSample());
    const std::string builder = writeBuilder(library);
    EXPECT_EQ(firstDifference(builder, writeBuilder(library)), "") << "writing twice";
    const std::string app = writeApp(library);
    EXPECT_EQ(firstDifference(app, writeApp(library)), "") << "writing the app form twice";
    EXPECT_EQ(firstDifference(builder, writeBuilder(library)), "") << "writing the app form changed the model";

    auto fromBuilder = readLibrary(builder);
    EXPECT_EQ(firstDifference(builder, writeBuilder(fromBuilder)), "") << "through the builder form";
    auto fromApp = readLibrary(app);
    EXPECT_EQ(firstDifference(app, writeApp(fromApp)), "") << "through the app form";
}

// The app form of a small definition, byte for byte. Set KAV_UPDATE_EXPECTED=1 to rewrite the
// expected file after a deliberate change of the format.
TEST(FullSampleTest, CompactFormIsWrittenExactly) {
    auto library = readLibrary(readDataFile("CompactSample.xml"));
    const std::string app = writeApp(library);
    if (std::getenv("KAV_UPDATE_EXPECTED") != nullptr) {
        std::ofstream(dataFile("CompactSample.expected.xml"), std::ios::binary) << app;
    }
    EXPECT_EQ(firstDifference(readDataFile("CompactSample.expected.xml"), app), "");
    EXPECT_EQ(app.find('\n'), std::string::npos);
}

// Inputs that broke the whole-document round trip under fuzzing (traits written in hash-map
// order): read, written in each form, settled by one complete read when the input was broken,
// and read back to the same text.
TEST(FullSampleTest, FuzzFoundInputsRoundTrip) {
    for (const char* name : {"regressions/traits-order-1.xml", "regressions/traits-order-2.xml"}) {
        SCOPED_TRACE(name);
        const std::string input = readDataFile(name);
        ASSERT_FALSE(input.empty());
        auto library = newLibrary();
        const bool complete = readInto(library, input).ok;
        for (bool forApp : {true, false}) {
            auto write = [forApp](const std::shared_ptr<AppLibrary>& l) { return forApp ? writeApp(l) : writeBuilder(l); };
            std::string written = write(library);
            if (!complete) written = write(readLibrary(written));
            auto copy = newLibrary();
            ASSERT_TRUE(readInto(copy, written).ok);
            EXPECT_EQ(firstDifference(written, write(copy)), "");
        }
    }
}

} // namespace
} // namespace rizezivor
