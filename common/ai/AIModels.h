#pragma once

#include "common/ai/AIProviderService.h"
#include "common/text/String.h"

#include <vector>

namespace common {

/// The fixed table of text models per AI service with their display names, and the two
/// speech models. Lookups of identifiers ignore the case of letters.
class AIModels {
public:
    struct ModelName {
        String service;     // the service's text value
        String model;       // the identifier that requests name
        String displayName;
    };

    static const String TTS_1;
    static const String TTS_1_HD;
    /// The text models in table order; built on first use, never changed.
    static const std::vector<ModelName>& modelNames();

    /// The service's model identifiers in table order.
    static StringList getAvailableTextModels(const AIProviderService& service);
    /// The service's first model identifier; null when it has none.
    static String getFirstAvailableTextModel(const AIProviderService& service);
    /// The display name of the first row with that identifier, whatever its service; null when
    /// no row has it, also for a null identifier.
    static String getModelDisplayName(const String& model);
    static StringList getAvailableTTSModels() { return {TTS_1, TTS_1_HD}; }
};

} // namespace common
