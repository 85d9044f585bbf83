#include "rizezivor/parser/codexa/CodexaFilenames.h"

namespace rizezivor {

using common::String;

const String CodexaFilenames::CODEXA_BOOK_NAMES_FILENAME = u"BookNames.xml";
const String CodexaFilenames::CODEXA_ALL_BIBLICAL_TERMS_FILENAME = u"AllBiblicalTerms.xml";
const String CodexaFilenames::CODEXA_BIBLICAL_TERMS_FILENAME = u"ProjectBiblicalTerms.xml";
const String CodexaFilenames::CODEXA_TERM_RENDERINGS_FILENAME = u"TermRenderings.xml";
const String CodexaFilenames::CODEXA_SETTINGS_FILENAME = u"Settings.xml";
const String CodexaFilenames::CODEXA_TERMS_LISTS_FOLDER = u"Terms/Lists";

String CodexaFilenames::getBiblicalTermLocalizationFilename(const String& languageCode) {
    if (languageCode.isNull()) return String::null();
    for (const auto& [code, filename] : CODEXA_TERM_LOCALIZATION_FILENAMES) {
        if (languageCode.equalsIgnoreCase(code)) return filename;
    }
    return String::null();
}

} // namespace rizezivor
