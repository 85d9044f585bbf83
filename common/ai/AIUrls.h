#pragma once

#include "common/ai/AIProvider.h"
#include "common/text/String.h"

namespace common {

/// The API base addresses of the AI services. Every fixed base is an https address ending in
/// "/", so that a request path follows directly; the custom service takes the provider's own
/// base address as configured. No real service can be reached from the tests: they replace
/// the fixed bases with the address of a stand-in (setFixedBaseOverride).
class AIUrls {
public:
    /// The base of the provider's service; null for the custom service without a base address,
    /// and for a provider without a service.
    static String getBaseUrl(const AIProvider& provider);
    /// The fixed base of a service other than the custom one.
    static String getFixedBaseUrl(const AIProviderService& service);

    /// Tests only: every fixed base becomes this address followed by the base's path (null
    /// restores the real bases). Not thread-safe: set it before any request starts.
    static void setFixedBaseOverride(const String& origin);
};

} // namespace common
