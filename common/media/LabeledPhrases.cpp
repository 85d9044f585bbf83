/*
 * Appends labelled phrases and finds them again by a linear search, so with duplicate labels the
 * one added first is returned.
 */
#include "common/media/LabeledPhrases.h"

namespace common {

std::shared_ptr<LabeledPhrase> LabeledPhrases::add(const String& label, const String& phrase) {
    auto entry = std::make_shared<LabeledPhrase>(label, phrase);
    add(entry);
    return entry;
}

std::shared_ptr<LabeledPhrase> LabeledPhrases::getFromLabel(const String& label) const {
    for (const auto& entry : *this) {
        if (entry->getLabel() == label) return entry;
    }
    return nullptr;
}

} // namespace common
