#pragma once

// Helpers of the analytics, menus and security tests: problems of a read, sections of a
// written file, the fixture fragments.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"
#include "common/tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace rizezivor::servicestest {

using namespace appdeftest;

/// Parses the document into the library and returns the problems met.
inline common::StringList readProblems(const std::shared_ptr<AppLibrary>& library, const std::string& xml) {
    ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(xml);
    parser.setInputStream(input);
    EXPECT_TRUE(parser.parse()) << parser.getErrorMessage().toUtf8();
    return parser.getProblems();
}

/// All problems joined, for searching.
inline std::string joined(const common::StringList& problems) {
    std::string all;
    for (const auto& problem : problems) all += problem.toUtf8() + "\n";
    return all;
}

/// From the first `start` to the end of the first `end` after it; "" when either is missing.
inline std::string between(const std::string& text, const std::string& start, const std::string& end) {
    const auto from = text.find(start);
    if (from == std::string::npos) return "";
    const auto to = text.find(end, from);
    if (to == std::string::npos) return "";
    return text.substr(from, to + end.size() - from);
}

using appdeftest::contains;

/// A fixture fragment, the children of `app-definition`.
inline std::string fragment(const std::string& name) {
    const std::string root = testenv::sourceDir().string();
    const auto path =
        std::filesystem::path(root) / "rizezivor/tests/appdef/data/fragments" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Read, write, read and write again gives the bytes of the first write, in both forms, and
/// writing one model twice gives the same bytes.
inline void expectStableRoundTrip(const std::string& xml) {
    auto first = readLibrary(xml);
    const std::string builder = writeBuilder(first);
    EXPECT_EQ(builder, writeBuilder(first));
    EXPECT_EQ(writeBuilder(readLibrary(builder)), builder);
    const std::string app = writeApp(first);
    EXPECT_EQ(app, writeApp(first));
    EXPECT_EQ(writeApp(readLibrary(app)), app);
}

} // namespace rizezivor::servicestest
