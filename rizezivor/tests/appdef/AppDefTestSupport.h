#pragma once

// Reading and writing app definitions in tests of the file's areas.

#include "common/appdef/AppDefinition.h"
#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"
#include "common/tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor::appdeftest {

inline std::shared_ptr<AppLibrary> newLibrary(common::TomewrightProgram program = common::TomewrightProgram::QELMO) {
    return common::create<AppLibrary>(program);
}

/// The body inside an `app-definition` root of the given edition.
inline std::string wrap(const std::string& body, const char* type = "QELMO") {
    return std::string("<app-definition type=\"") + type + "\">" + body + "</app-definition>";
}

struct ReadResult {
    bool ok = false;
    common::String error;
};

/// Parses the UTF-8 document into the library, as the app does at start-up.
inline ReadResult readInto(const std::shared_ptr<AppLibrary>& library, const std::string& xml) {
    ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(xml);
    parser.setInputStream(input);
    ReadResult result;
    result.ok = parser.parse();
    result.error = parser.getErrorMessage();
    return result;
}

/// A new library filled from the document; check `ok` of readInto where failure matters.
inline std::shared_ptr<AppLibrary> readLibrary(const std::string& xml) {
    auto library = newLibrary();
    readInto(library, xml);
    return library;
}

/// The whole document in the compact app form (FOR_APP) or the builder form, as UTF-8.
inline std::string writeApp(const std::shared_ptr<AppLibrary>& library, bool obfuscated = false) {
    RizezivorConfigWriter writer(library, u"", nullptr);
    return writer.getConfigXml(obfuscated, common::ConfigWriter::FOR_APP).toUtf8();
}

inline std::string writeBuilder(const std::shared_ptr<AppLibrary>& library, bool obfuscated = false) {
    RizezivorConfigWriter writer(library, u"", nullptr);
    return writer.getConfigXml(obfuscated, common::ConfigWriter::FOR_TOMEWRIGHT).toUtf8();
}

/// Reads the document, writes it in the given form and reads that into a new library.
inline std::shared_ptr<AppLibrary> roundTrip(const std::string& xml, bool forApp) {
    auto first = readLibrary(xml);
    return readLibrary(forApp ? writeApp(first) : writeBuilder(first));
}

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A file of this folder's test data: under $KAV_SOURCE_DIR (set by the test runner), beside
/// this header, or under the working folder or one above it. The compiler cache can make
/// __FILE__ relative to the build folder, so it is not the only place looked in.
inline std::filesystem::path dataFile(const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path inTree = fs::path("rizezivor/tests/appdef/data") / relative;
    std::vector<fs::path> candidates;
    if (const auto source = testenv::sourceDirIfSet()) candidates.push_back(*source / inTree);
    candidates.push_back(fs::path(__FILE__).parent_path() / "data" / relative);
    for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
        candidates.push_back(dir / inTree);
        if (dir == dir.parent_path()) break;
    }
    for (const auto& candidate : candidates) {
        if (fs::exists(candidate)) return candidate;
    }
    return candidates.front();
}

inline std::string readDataFile(const std::string& relative) {
    std::ifstream in(dataFile(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The text of a fixture fragment (the children of an app-definition); "" when there is none.
inline std::string readFragment(const std::string& name) { return readDataFile("fragments/" + name); }

} // namespace rizezivor::appdeftest
