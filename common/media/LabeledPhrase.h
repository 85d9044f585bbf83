#pragma once

#include "common/text/String.h"

namespace common {

/// One phrase of a chapter's text and the label under which a timing file names it (3a, s1).
class LabeledPhrase {
public:
    LabeledPhrase(const String& label, const String& phrase) : mLabel(label) { setPhrase(phrase); }

    const String& getLabel() const noexcept { return mLabel; }
    const String& getPhrase() const noexcept { return mPhrase; }
    /// Stores the phrase trimmed, without leading blanks or no-break spaces.
    void setPhrase(const String& phrase);

private:
    String mLabel;
    String mPhrase;
};

} // namespace common
