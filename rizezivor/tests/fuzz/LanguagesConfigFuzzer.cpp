// Reads arbitrary bytes as the language parts of an app definition (app names, about box,
// change rules, interface languages, translation mappings, keyboards and lexical models). The
// parse must end without a crash, and what is written of these sections must read back to
// the same text in both forms.
#include "common/appdef/AppConfig.h"
#include "common/appdef/About.h"
#include "common/config/Changes.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/config/TranslationMappings.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/text/String.h"
#include "rizezivor/tests/fuzz/ConfigFuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

using rizezivor::AppLibrary;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    configfuzz::checkSectionsRoundTrip(data, size, resetLanguages,
                                       {"app-name", "about", "changes", "interface-languages", "translation-mappings", "keyboards", "lexical-models"});
    return 0;
}
