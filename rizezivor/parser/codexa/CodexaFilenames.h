#pragma once

#include "common/text/String.h"

#include <array>
#include <utility>

namespace rizezivor {

/// The fixed names under which the translation editor Codexa stores the files of a project.
/// Joining them with a project folder into paths is left to the caller.
class CodexaFilenames {
public:
    static const common::String CODEXA_BOOK_NAMES_FILENAME;
    static const common::String CODEXA_ALL_BIBLICAL_TERMS_FILENAME;
    static const common::String CODEXA_BIBLICAL_TERMS_FILENAME;
    static const common::String CODEXA_TERM_RENDERINGS_FILENAME;
    static const common::String CODEXA_SETTINGS_FILENAME;
    static const common::String CODEXA_TERMS_LISTS_FOLDER;

    /// (language code, file name) of the localization of the term list, in lookup order.
    using LocalizationFilename = std::pair<const char16_t*, const char16_t*>;
    static constexpr std::array<LocalizationFilename, 4> CODEXA_TERM_LOCALIZATION_FILENAMES = {{
        {u"en", u"BiblicalTermsEn.xml"},
        {u"fr", u"BiblicalTermsFr.xml"},
        {u"es", u"BiblicalTermsEs.xml"},
        {u"id", u"BiblicalTermsId.xml"},
    }};

    /// The localization file name of the first pair whose code equals the code ignoring
    /// letter case; null for a null code or one that no pair has.
    static common::String getBiblicalTermLocalizationFilename(const common::String& languageCode);
};

} // namespace rizezivor
