// The variables ctest gives the test programs: a program run by hand without one says which it
// needs, and no test reads one but through the helper that says so.
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// Sets (or, with nothing, unsets) a variable for one scope, and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied into a string before the change, because setenv or unsetenv may
    // invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // An empty optional means the variable did not exist, so it is unset again; one that was set
    // but empty comes back as empty.
    ~ScopedVariable() {
        if (mOld) ::setenv(mName, mOld->c_str(), 1);
        else ::unsetenv(mName);
    }
    // A copy would restore the old value a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Held as a pointer, not copied: the name must outlive the object, as a string literal does.
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(TestEnvironmentTest, ANeededVariableNotSetIsToldInASentenceThatNamesItAndWhatItHolds) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        const char* holds;
    };
    // Set but empty counts as not set, so the second case expects the same sentence as the first.
    const Case cases[] = {
        {"KAV_SOURCE_DIR", std::nullopt, "the project's source folder"},
        {"KAV_SOURCE_DIR", "", "the project's source folder"},
        {"CLOUDBRIDGE_PG_DIR", std::nullopt, "PostgreSQL"},
        {"KAV_SWIFT_DIR", std::nullopt, "Swift store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.value ? " empty" : " unset"));
        // Lives for one pass of the loop, so each case starts from the environment the program was
        // given.
        ScopedVariable variable(c.name, c.value);
        const auto missing = testenv::missingVariable(c.name);
        ASSERT_TRUE(missing);
        EXPECT_NE(missing->find(std::string(c.name) + " is not set"), std::string::npos) << *missing;
        EXPECT_NE(missing->find(c.holds), std::string::npos) << *missing;
        EXPECT_NE(missing->find("ctest"), std::string::npos) << *missing;
        try {
            testenv::neededVariable(c.name);
            ADD_FAILURE() << "no failure for " << c.name;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), *missing);
        }
    }
    ScopedVariable set("KAV_SOURCE_DIR", "/some/folder");
    EXPECT_FALSE(testenv::missingVariable("KAV_SOURCE_DIR"));
    EXPECT_EQ(testenv::sourceDir(), std::filesystem::path("/some/folder"));
    EXPECT_EQ(testenv::sourceDirIfSet(), std::filesystem::path("/some/folder"));
    // Hides the value set above. The two are destroyed in reverse order, which brings back first
    // /some/folder and then the original value that the next test reads.
    ScopedVariable unset("KAV_SOURCE_DIR", std::nullopt);
    EXPECT_FALSE(testenv::sourceDirIfSet());
}

// A test program run by hand crashed where a test built a path from one of these variables
// unchecked: every test reads them through the helper.
TEST(TestEnvironmentTest, NoTestReadsANeededVariableButThroughTheHelper) {
    namespace fs = std::filesystem;
    const fs::path source = testenv::sourceDir();
    // The escaped quotes keep this source from matching itself: its text has a backslash before
    // each quote, the searched text has none.
    const std::vector<std::string> reads = {"getenv(\"KAV_SOURCE_DIR\")", "getenv(\"CLOUDBRIDGE_PG_DIR\")",
                                            "getenv(\"KAV_SWIFT_DIR\")"};
    int looked = 0;
    std::vector<std::string> readers;
    for (const char* area : {"common", "rizezivor", "ios", "platform", "app", "imprint", "cloudbridge", "reelwright",
                             "provquery", "glyphcloak", "bench"}) {
        // Iterating a folder that does not exist would throw.
        if (!fs::is_directory(source / area)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / area)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            if (entry.path().filename() == "TestEnvironment.h") continue;
            const std::string generic = entry.path().generic_string();
            // Under bench every source is searched, elsewhere only those below a tests folder.
            if (std::string(area) != "bench" && generic.find("/tests/") == std::string::npos) continue;
            ++looked;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const auto& read : reads) {
                if (text.find(read) != std::string::npos) readers.push_back(fs::relative(entry.path(), source).string() + ": " + read);
            }
        }
    }
    // Without a lower bound, a wrong source folder would find no readers and pass.
    EXPECT_GT(looked, 100) << "the tests' sources were not found under " << source;
    // The streamed text is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(readers.empty()) << readers.size() << " sources read a needed variable themselves (use "
                                 << "common/tests/support/TestEnvironment.h), the first " << readers.front();
}

}  // namespace
