// Reads arbitrary bytes as an app definition and checks the book audio, pages, layouts, tab
// types, plans and radio stations in it: the parse must end without a crash, and what is
// written of these sections must read back to the same text.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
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

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    return parser.parse();
}

// The text of this area's sections, in the builder form.
struct SectionWriter : RizezivorConfigWriter {
    explicit SectionWriter(const std::shared_ptr<AppLibrary>& library) : RizezivorConfigWriter(library, u"", nullptr) {}

    std::string write() {
        for (const auto& collection : getLibrary()->getBookCollections()) {
            for (const auto& book : collection->getBooks()) {
                for (const auto& audio : book->getAudioInfoList()) writeAudioInfo(2, *audio, true);
                if (book->hasAudioSection()) writeAudioSections(2, *book);
            }
        }
        writePlans(1);
        writeRadioStations(1);
        writeLayoutsConfig();
        writeTabTypes(1);
        return getXmlAsString().toUtf8();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    if (!read(library, bytes)) return 0;
    const std::string sections = SectionWriter(library).write();

    RizezivorConfigWriter writer(library, u"", nullptr);
    const std::string document = writer.getConfigXml(false, common::ConfigWriter::FOR_TOMEWRIGHT).toUtf8();
    auto again = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    require(read(again, document));
    require(SectionWriter(again).write() == sections);
    return 0;
}
