/*
 * Keeps sections findable by a string key, so two separate Reference objects for the same place
 * lead to one section. Look-up is a linear scan in list order.
 */
#include "rizezivor/audio/AudioSections.h"

#include "rizezivor/library/Reference.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

std::shared_ptr<AudioSection> AudioSections::addAudioSection(const std::shared_ptr<Reference>& reference) {
    if (auto section = getAudioSection(reference)) {
        section->setReference(reference);
        return section;
    }
    // A null or blank-keyed reference never matches, so each such call appends another section.
    auto section = std::make_shared<AudioSection>(reference);
    add(section);
    return section;
}

std::shared_ptr<AudioSection> AudioSections::addAudioSection(const String& referenceText) {
    return addAudioSection(std::make_shared<Reference>(referenceText));
}

std::shared_ptr<AudioSection> AudioSections::getAudioSection(const std::shared_ptr<Reference>& reference) const {
    String key = getReferenceString(reference);
    // Sections without a reference also have the key "", so a blank key would otherwise match the
    // first of them.
    if (common::StringUtils::isBlank(key)) return nullptr;
    for (const auto& section : *this) {
        if (getReferenceString(section->getReference()) == key) return section;
    }
    return nullptr;
}

String AudioSections::getReferenceString(const std::shared_ptr<Reference>& reference) {
    if (!reference) return String(u"");
    return reference->getUsfmReferenceString();
}

} // namespace rizezivor
