#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "rizezivor/parser/codexa/terms/BiblicalLanguage.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// One term of the editor's term list: a source-language word with its language,
/// transliteration and the verses where it occurs.
class BiblicalTerm {
public:
    explicit BiblicalTerm(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }

    /// Empty until set.
    const std::optional<BiblicalLanguage>& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(std::optional<BiblicalLanguage> language) noexcept { mLanguage = language; }

    const common::String& getTransliteration() const noexcept { return mTransliteration; }
    void setTransliteration(const common::String& transliteration) { mTransliteration = transliteration; }
    bool hasTransliteration() const noexcept;

    /// Created empty on first use.
    const std::shared_ptr<common::Translations>& getGloss();
    const std::shared_ptr<common::Translations>& getDefinition();

    /// One verse reference text per entry; created empty on first use.
    common::StringList& getReferences();
    /// True when the list exists and is not empty; never creates it.
    bool hasReferences() const noexcept { return mReferences && !mReferences->empty(); }

private:
    common::String mId;
    std::optional<BiblicalLanguage> mLanguage;
    common::String mTransliteration;
    std::shared_ptr<common::Translations> mGloss;
    std::shared_ptr<common::Translations> mDefinition;
    std::unique_ptr<common::StringList> mReferences;
};

} // namespace rizezivor
