#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/LabeledPhrase.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// The labelled phrases of a chapter, in text order.
class LabeledPhrases : public ObjectList<LabeledPhrase> {
public:
    using ObjectList<LabeledPhrase>::add;

    LabeledPhrases() = default;

    /// Appends a phrase with the label and returns it.
    std::shared_ptr<LabeledPhrase> add(const String& label, const String& phrase);
    /// The first phrase whose label is exactly the given one; null when none has it.
    std::shared_ptr<LabeledPhrase> getFromLabel(const String& label) const;
};

} // namespace common
