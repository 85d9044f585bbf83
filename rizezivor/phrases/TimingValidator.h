#pragma once

#include "common/text/String.h"

#include <memory>

namespace common {
class TranslationMappings;
}

namespace rizezivor {

class AppLibrary;
class Book;
class Chapter;
class PhrasesInfo;
class Timings;

/// Checks a chapter's timings against the phrases of its text, for whoever prepares a
/// publication: which phrase labels have no timing, and which verses are timed whole though
/// the text splits them into phrases.
class TimingValidator {
public:
    TimingValidator(std::shared_ptr<AppLibrary> library, std::shared_ptr<common::TranslationMappings> mappings);

    /// The report, empty when every phrase has its timing. Sets the settings' phrase-end
    /// characters from the configuration and turns phrase letters on.
    common::String validateTimings(const std::shared_ptr<PhrasesInfo>& info, const std::shared_ptr<Book>& book,
                                   const std::shared_ptr<Chapter>& chapter, const Timings& timings);
    /// The interface text of the id in the interface language, else in any language, else the id.
    common::String getString(const common::String& id) const;

private:
    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<common::TranslationMappings> mTranslationMappings;
};

} // namespace rizezivor
