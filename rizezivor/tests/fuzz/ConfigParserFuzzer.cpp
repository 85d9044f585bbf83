// Reads arbitrary bytes as an app definition into a new library. The parse must end without a
// crash; after it, what the frame writes must read back to the same text in both forms.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using common::String;
using rizezivor::AppLibrary;
using rizezivor::ConfigParser;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

// Every input gets new libraries: the areas append to the model's lists (keys, traits, ...),
// so a library reused across inputs would not read back what one input wrote. Making a
// library is slow, which keeps this target at a few runs a second.
std::shared_ptr<AppLibrary> newLibrary() { return common::create<AppLibrary>(common::TomewrightProgram::QELMO); }

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    bool ok = parser.parse();
    require(ok || !parser.getErrorMessage().isNull());
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = newLibrary();
    read(input, std::string(reinterpret_cast<const char*>(data), size));
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        String written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target);
        auto copy = newLibrary();
        require(read(copy, written.toUtf8()));
        require(RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target) == written);
    }
    return 0;
}
