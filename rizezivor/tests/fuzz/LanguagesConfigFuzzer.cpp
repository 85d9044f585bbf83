// Reads arbitrary bytes as the language parts of an app definition (app names, about box,
// change rules, interface languages, translation mappings, keyboards and lexical models). The
// parse must end without a crash, and what is written of these sections must read back to
// the same text in both forms.
#include "common/appdef/AppConfig.h"
#include "common/appdef/About.h"
#include "common/config/Changes.h"
#include "common/config/InterfaceLanguages.h"
#include "common/config/TranslationMappings.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModels.h"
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

using rizezivor::AppLibrary;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

// Making a library is slow, so two live for the whole run; their language parts are emptied
// before use.
std::shared_ptr<AppLibrary> library(int which) {
    static const std::shared_ptr<AppLibrary> made[] = {
        common::create<AppLibrary>(common::TomewrightProgram::QELMO),
        common::create<AppLibrary>(common::TomewrightProgram::QELMO)};
    return made[which];
}

void resetLanguages(AppLibrary& app) {
    common::AppConfig& config = app.getAppConfig();
    app.getAppNames().clear();
    app.getAbout() = common::About();
    config.getChanges().clear();
    config.getChanges().setDefault(false);
    config.getInterfaceLanguages().clear();
    config.getInterfaceLanguages().setUseSystemLanguageAsDefault(true);
    config.getTranslationMappings().clear();
    config.getTranslationMappings().setLanguage(u"en");
    config.getKeyboards().clear();
    config.getLexicalModels().clear();
}

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    return parser.parse();
}

/// The language sections of a written file, in file order.
std::string languageSections(const std::string& text) {
    std::string sections;
    for (const char* name : {"app-name", "about", "changes", "interface-languages", "translation-mappings",
                             "keyboards", "lexical-models"}) {
        std::string start = std::string("<") + name;
        std::string end = std::string("</") + name + ">";
        for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
            char next = at + start.size() < text.size() ? text[at + start.size()] : '\0';
            if (next != '>' && next != ' ') continue;
            std::size_t stop = text.find(end, at);
            if (stop == std::string::npos) break;
            sections += text.substr(at, stop + end.size() - at);
        }
    }
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = library(0);
    resetLanguages(*input);
    std::string body(reinterpret_cast<const char*>(data), size);
    bool complete = read(input, "<app-definition type=\"QELMO\">" + body + "</app-definition>");
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        std::string written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target).toUtf8();
        if (!complete) {
            // A broken document skips the end-of-document steps; what it left is compared
            // after one complete read, which runs them.
            auto settled = library(1);
            resetLanguages(*settled);
            require(read(settled, written));
            written = RizezivorConfigWriter(settled, u"", nullptr).getConfigXml(false, target).toUtf8();
        }
        auto copy = library(1);
        resetLanguages(*copy);
        require(read(copy, written));
        std::string again = RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target).toUtf8();
        require(languageSections(again) == languageSections(written));
    }
    return 0;
}
