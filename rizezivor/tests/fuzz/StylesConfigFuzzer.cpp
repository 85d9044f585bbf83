// Reads arbitrary bytes as the styles, colours and fonts of an app definition. The parse must end
// without a crash, and what is written of these sections must read back to the same text in
// both forms.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using rizezivor::AppLibrary;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<AppLibrary> read(const std::string& bytes, bool mustSucceed) {
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    parser.setAndroidVersion(u"5.1");
    std::istringstream input(bytes);
    parser.setInputStream(input);
    const bool ok = parser.parse();
    require(ok || !mustSucceed);
    return library;
}

/// The first element from `from` to `to`, both included; empty when missing.
std::string section(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = text.find(from);
    if (start == std::string::npos) return "";
    const auto end = text.find(to, start);
    return end == std::string::npos ? "" : text.substr(start, end + to.size() - start);
}

std::string sections(const std::string& text) {
    return section(text, "<fonts>", "</fonts>") + section(text, "<color-scheme", "</color-themes>") +
           section(text, "<colors type=\"main\">", "</colors>") + section(text, "<styles>", "</styles>");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = read(std::string(reinterpret_cast<const char*>(data), size), false);
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        const std::string written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target).toUtf8();
        auto copy = read(written, true);
        const std::string again = RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target).toUtf8();
        require(sections(again) == sections(written));
    }
    return 0;
}
