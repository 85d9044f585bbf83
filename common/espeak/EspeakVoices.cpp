/*
 * Keeps a list of voices that can be searched by code and sorted for display. Plain adding doesn't
 * look for duplicates; of two voices sharing a code, the lookup finds the one standing first,
 * which sorting can change.
 */
#include "common/espeak/EspeakVoices.h"

#include <algorithm>

namespace common {

namespace {

bool isDefaultVoice(const EspeakVoice& voice) { return voice.getName() == u"default"; }

} // namespace

std::shared_ptr<EspeakVoice> EspeakVoices::add(const String& name, const String& code) {
    auto voice = std::make_shared<EspeakVoice>(name, code);
    add(voice);
    return voice;
}

// The voice is dereferenced at once, so it must not be null.
void EspeakVoices::addIfNotAlready(const std::shared_ptr<EspeakVoice>& voice) {
    if (!getFromCode(voice->getCode())) add(voice);
}

std::shared_ptr<EspeakVoice> EspeakVoices::getFromCode(const String& code) const {
    for (const auto& voice : mItems) {
        if (voice->getCode() == code) return voice;
    }
    return nullptr;
}

void EspeakVoices::sort() {
    std::stable_sort(mItems.begin(), mItems.end(), [](const Ptr& a, const Ptr& b) {
        bool aDefault = isDefaultVoice(*a);
        bool bDefault = isDefaultVoice(*b);
        // Two default voices compare as equal, neither before the other, which the sort requires
        // of its ordering; they keep their order.
        if (aDefault || bDefault) return aDefault && !bDefault;
        return a->getName().compareToIgnoreCase(b->getName()) < 0;
    });
}

} // namespace common
