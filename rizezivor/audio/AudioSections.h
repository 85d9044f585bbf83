#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/audio/AudioSection.h"

#include <memory>

namespace rizezivor {

class Reference;

/// The ordered audio sections of a book.
class AudioSections : public common::ObjectList<AudioSection> {
public:
    AudioSections() = default;

    /// The section whose reference has the same look-up key (its reference is then replaced
    /// by the given one), else a new section appended. Sections are keyed by the reference's
    /// string form.
    std::shared_ptr<AudioSection> addAudioSection(const std::shared_ptr<Reference>& reference);
    /// The same for a reference given as reference text.
    std::shared_ptr<AudioSection> addAudioSection(const common::String& referenceText);
    /// The first section whose reference gives the same key; empty for a blank key.
    std::shared_ptr<AudioSection> getAudioSection(const std::shared_ptr<Reference>& reference) const;
    /// The look-up key of a reference; "" for none.
    static common::String getReferenceString(const std::shared_ptr<Reference>& reference);
};

} // namespace rizezivor
