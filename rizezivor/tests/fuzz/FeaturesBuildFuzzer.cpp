// Reads arbitrary bytes as an app definition into a new library and checks that what is
// written reads back to the same text in both forms. Each input gets new libraries, so that
// lists which a read appends to (hidden-mode keys, traits, features) start empty every time.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using common::String;
using rizezivor::AppLibrary;
using rizezivor::ConfigParser;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

bool read(const std::shared_ptr<AppLibrary>& library, const String& text) {
    ConfigParser parser;
    parser.setLibrary(library);
    return parser.parseString(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    if (!read(input, String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size)))) return 0;
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        String written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target);
        auto copy = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
        require(read(copy, written));
        require(RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target) == written);
    }
    return 0;
}
