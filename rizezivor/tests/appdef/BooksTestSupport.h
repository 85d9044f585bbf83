#pragma once

// Reading and writing collections, books and their details in tests.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor::bookstest {

using namespace appdeftest;

/// A parse with its result and the problems it reported.
struct Parsed {
    std::shared_ptr<AppLibrary> library;
    bool ok = false;
    common::StringList problems;

    BookCollection& collection(int index = 0) const { return *library->getBookCollections().get(index); }
    Book& book(int index, int collection = 0) const { return *this->collection(collection).getBooks().get(index); }
    bool hasProblem(const char16_t* part) const {
        for (const auto& problem : problems) {
            if (problem.contains(part)) return true;
        }
        return false;
    }
};

inline Parsed parse(const std::string& xml) {
    Parsed parsed;
    parsed.library = newLibrary();
    ConfigParser parser;
    parser.setLibrary(parsed.library);
    parsed.ok = parser.parseString(common::String::fromUtf8(xml));
    parsed.problems = parser.getProblems();
    return parsed;
}

/// The document with one collection around the given children.
inline std::string collection(const std::string& children, const std::string& attributes = "id=\"C01\"") {
    return wrap("<books " + attributes + ">" + children + "</books>");
}

/// The document with one book of one collection.
inline std::string book(const std::string& children, const std::string& attributes = "id=\"GEN\"") {
    return collection("<book " + attributes + ">" + children + "</book>");
}

/// A writer whose text can be read after calling a single section writer.
class SectionWriter : public RizezivorConfigWriter {
public:
    explicit SectionWriter(const std::shared_ptr<AppLibrary>& library, bool forApp, bool obfuscated = false)
        : RizezivorConfigWriter(library, u"", nullptr) {
        setForApp(forApp);
        setFormatted(!forApp);
        setMultiLine(!forApp);
        setObfuscated(obfuscated);
    }
    std::string text() const { return getXmlAsString().toUtf8(); }
};

/// One collection as the section writer writes it at level 1, in the given form.
inline std::string writeCollection(const std::shared_ptr<AppLibrary>& library, bool forApp, bool obfuscated = false,
                                   int index = 0) {
    SectionWriter writer(library, forApp, obfuscated);
    writer.writeBookCollection(1, *library->getBookCollections().get(index));
    return writer.text();
}

/// Reading the written form back and writing it again gives the same text, for both forms, and
/// writing the same library twice gives the same text.
inline void expectSameText(const std::string& expected, const std::string& actual, const char* what) {
    if (expected == actual) return;
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    std::size_t from = at > 80 ? at - 80 : 0;
    ADD_FAILURE() << what << " differs at " << at << ":\n  expected ..." << expected.substr(from, 200)
                  << "\n  actual   ..." << actual.substr(from, 200);
}

inline void expectStableRoundTrip(const std::string& xml) {
    auto first = readLibrary(xml);
    std::string builder = writeBuilder(first);
    expectSameText(builder, writeBuilder(readLibrary(builder)), "builder round trip");
    auto again = readLibrary(xml);
    std::string app = writeApp(again);
    expectSameText(app, writeApp(readLibrary(app)), "app round trip");
    auto twice = readLibrary(xml);
    expectSameText(writeBuilder(twice), writeBuilder(twice), "second builder write");
}

using appdeftest::contains;

inline int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}

using appdeftest::readFragment;

} // namespace rizezivor::bookstest
