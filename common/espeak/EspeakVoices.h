#pragma once

#include "common/espeak/EspeakVoice.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// Text-to-speech voices, in the order added.
class EspeakVoices : public ObjectList<EspeakVoice> {
public:
    using ObjectList<EspeakVoice>::add;

    EspeakVoices() = default;

    /// Appends a new voice with the name and code (no file) and returns it.
    std::shared_ptr<EspeakVoice> add(const String& name, const String& code);
    /// Appends the voice unless a voice of its code is already in the list.
    void addIfNotAlready(const std::shared_ptr<EspeakVoice>& voice);
    /// The first voice whose code equals the code exactly; null when none does.
    std::shared_ptr<EspeakVoice> getFromCode(const String& code) const;

    /// Sorts the voice named "default" first and the others by name ignoring case. Stable.
    void sort();
};

} // namespace common
