#pragma once

#include "platform/core/MemoryUserDefaults.h"

/// Installs a fresh in-memory store as the standard user defaults while it lives.
class ScopedDefaults {
public:
    ScopedDefaults() { platform::setStandardUserDefaults(&store); }
    ~ScopedDefaults() { platform::setStandardUserDefaults(nullptr); }
    ScopedDefaults(const ScopedDefaults&) = delete;
    ScopedDefaults& operator=(const ScopedDefaults&) = delete;

    platform::MemoryUserDefaults store;
};
