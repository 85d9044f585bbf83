// Reads arbitrary bytes as an app definition and checks the assistant, resource collections,
// custom markers and YouVersion settings: the parse must end without a crash, and what is
// written of these sections must read back to the same text.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using rizezivor::AppLibrary;

void require(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<AppLibrary> read(const std::string& text) {
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    parser.parseString(common::String::fromUtf8(text));
    return library;
}

// The sections of these areas in the builder form, inside an app-definition root.
struct SectionsWriter : rizezivor::RizezivorConfigWriter {
    explicit SectionsWriter(const std::shared_ptr<AppLibrary>& library)
        : RizezivorConfigWriter(library, u"", nullptr) {}

    std::string write() {
        addLine(u"<app-definition type=\"QELMO\">");
        writeYouVersionConfig();
        writeCustomMarkers();
        writeResources();
        if (const auto* assistant = getLibrary()->findAssistant()) writeAssistant(1, *assistant);
        addLine(u"</app-definition>");
        return getXmlAsString().toUtf8();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string first = SectionsWriter(read(bytes)).write();
    const std::string second = SectionsWriter(read(first)).write();
    require(first == second);
    return 0;
}
