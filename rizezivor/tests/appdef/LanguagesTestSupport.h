#pragma once

// Helpers of the tests of writing systems, interface languages, translations and the about
// box: reading with the problems listed, writing one section alone, and the sample fragments.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace rizezivor::languagestest {

using namespace appdeftest;

struct Read {
    std::shared_ptr<AppLibrary> library;
    bool ok = false;
    common::StringList problems;
};

/// Reads the document into the library (a new one when none is given), keeping the problems.
inline Read readWithProblems(const std::string& xml, std::shared_ptr<AppLibrary> library = nullptr) {
    Read read;
    read.library = library ? library : newLibrary();
    ConfigParser parser;
    parser.setLibrary(read.library);
    read.ok = parser.parseString(common::String::fromUtf8(xml));
    read.problems = parser.getProblems();
    return read;
}

/// A writer whose text can be read after one section alone.
struct SectionWriter : RizezivorConfigWriter {
    explicit SectionWriter(const std::shared_ptr<AppLibrary>& library) : RizezivorConfigWriter(library, u"", nullptr) {}
    using RizezivorConfigWriter::getXmlAsString;
};

/// What one section writer puts out, in the app form or the builder form.
inline std::string writeSection(const std::shared_ptr<AppLibrary>& library, bool forApp,
                                const std::function<void(RizezivorConfigWriter&)>& section) {
    SectionWriter writer(library);
    writer.setForApp(forApp);
    writer.setFormatted(!forApp);
    writer.setMultiLine(!forApp);
    section(writer);
    return writer.getXmlAsString().toUtf8();
}

using appdeftest::readFragment;

/// Checks that the builder form of the fragment is stable: read, write, read and write again
/// gives the same bytes, and so does the way through the app form; writing twice too.
inline void expectStableRoundTrip(const std::string& xml) {
    auto first = readLibrary(xml);
    std::string builder = writeBuilder(first);
    EXPECT_EQ(writeBuilder(first), builder);
    EXPECT_EQ(writeBuilder(readLibrary(builder)), builder);
    std::string app = writeApp(first);
    EXPECT_EQ(writeApp(readLibrary(app)), app);
}

using appdeftest::contains;

} // namespace rizezivor::languagestest
