#pragma once

// Helpers of the tests of media in app definitions: audio sources, images, videos and
// onboarding screens.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace rizezivor::mediatest {

struct Read {
    std::shared_ptr<AppLibrary> library;
    bool ok = false;
    common::StringList problems;
};

/// Reads the document into the library (a new one when none is given) and keeps the problems.
inline Read readWithProblems(const std::string& xml, std::shared_ptr<AppLibrary> library = nullptr) {
    Read read;
    read.library = library ? library : appdeftest::newLibrary();
    ConfigParser parser;
    parser.setLibrary(read.library);
    std::istringstream input(xml);
    parser.setInputStream(input);
    read.ok = parser.parse();
    read.problems = parser.getProblems();
    return read;
}

/// The first element of that name in the text, from its start tag to its end tag; "" when the
/// text has none.
inline std::string section(const std::string& text, const std::string& name) {
    std::size_t start = text.find("<" + name + ">");
    if (start == std::string::npos) start = text.find("<" + name + " ");
    if (start == std::string::npos) return "";
    std::string end = "</" + name + ">";
    std::size_t stop = text.find(end, start);
    if (stop == std::string::npos) return "";
    return text.substr(start, stop + end.size() - start);
}

/// True when some problem contains the text.
inline bool hasProblem(const common::StringList& problems, const std::string& text) {
    for (const auto& problem : problems) {
        if (problem.toUtf8().find(text) != std::string::npos) return true;
    }
    return false;
}

using appdeftest::readFragment;

/// The builder form after read-write equals the one after read-write-read-write, and the
/// app form reads back to the same builder form.
inline void expectStableRoundTrip(const std::string& xml, std::string* firstOut = nullptr) {
    auto first = appdeftest::readLibrary(xml);
    std::string builder = appdeftest::writeBuilder(first);
    std::string again = appdeftest::writeBuilder(appdeftest::readLibrary(builder));
    EXPECT_EQ(builder, again);
    EXPECT_EQ(builder, appdeftest::writeBuilder(first)) << "writing twice";
    std::string app = appdeftest::writeApp(first);
    EXPECT_EQ(app, appdeftest::writeApp(appdeftest::readLibrary(app)));
    if (firstOut) *firstOut = builder;
}

} // namespace rizezivor::mediatest
