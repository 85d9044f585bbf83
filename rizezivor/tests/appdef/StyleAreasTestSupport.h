#pragma once

// Helpers of the tests of styles, colours and fonts.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"
#include "rizezivor/tests/appdef/FeaturesTestSupport.h"

#include <sstream>
#include <string>

namespace rizezivor::styletest {

struct Read {
    std::shared_ptr<AppLibrary> library;
    bool ok = false;
    common::StringList problems;
};

/// Parses the document into a new library as a build for the Android version would.
inline Read readWithProblems(const std::string& xml, const common::String& androidVersion = u"") {
    Read read;
    read.library = appdeftest::newLibrary();
    ConfigParser parser;
    parser.setLibrary(read.library);
    parser.setAndroidVersion(androidVersion);
    std::istringstream input(xml);
    parser.setInputStream(input);
    read.ok = parser.parse();
    read.problems = parser.getProblems();
    return read;
}

/// The part of the text from the first `from` up to and including the following `to`; empty
/// when either is missing.
inline std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    if (start == std::string::npos) return "";
    const auto end = text.find(to, start);
    if (end == std::string::npos) return "";
    return text.substr(start, end + to.size() - start);
}

using appdeftest::contains;

} // namespace rizezivor::styletest
