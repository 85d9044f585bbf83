#pragma once

// Reading with the problems list, and pieces of written documents, for the tests of the
// assistant, resources, markers, contexts and end-of-document areas.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"
#include "rizezivor/tests/appdef/FeaturesTestSupport.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace rizezivor::scripturetest {

struct ReadWithProblems {
    std::shared_ptr<AppLibrary> library;
    bool ok = false;
    common::StringList problems;
};

inline ReadWithProblems readWithProblems(const std::string& xml) {
    ReadWithProblems result;
    result.library = appdeftest::newLibrary();
    ConfigParser parser;
    parser.setLibrary(result.library);
    std::istringstream input(xml);
    parser.setInputStream(input);
    result.ok = parser.parse();
    result.problems = parser.getProblems();
    return result;
}

inline std::string allProblems(const common::StringList& problems) {
    std::string text;
    for (const auto& problem : problems) text += problem.toUtf8() + "\n";
    return text;
}

/// The text from the first start tag of the element to the end of its end tag; empty when
/// the element is missing.
inline std::string element(const std::string& xml, const std::string& name) {
    std::size_t start = xml.find("<" + name + ">");
    if (start == std::string::npos) start = xml.find("<" + name + " ");
    if (start == std::string::npos) return "";
    std::string endTag = "</" + name + ">";
    std::size_t end = xml.find(endTag, start);
    return end == std::string::npos ? "" : xml.substr(start, end + endTag.size() - start);
}

/// Builder-form text after read-write equals the text after read-write-read-write.
inline void expectStableBuilderRoundTrip(const std::string& xml, std::string* firstOut = nullptr) {
    std::string first = appdeftest::writeBuilder(appdeftest::readLibrary(xml));
    std::string second = appdeftest::writeBuilder(appdeftest::readLibrary(first));
    EXPECT_EQ(first, second);
    std::string app = appdeftest::writeApp(appdeftest::readLibrary(xml));
    EXPECT_EQ(app, appdeftest::writeApp(appdeftest::readLibrary(app)));
    if (firstOut) *firstOut = first;
}

} // namespace rizezivor::scripturetest
