#pragma once

#include "platform/core/UserDefaults.h"

#include <map>

namespace platform {

/// User defaults held in memory only: the stand-in store and the store of tests.
class MemoryUserDefaults : public UserDefaults {
public:
    std::optional<Value> get(const common::String& key) const override;
    void set(const common::String& key, Value value) override;
    void remove(const common::String& key) override;
    std::vector<common::String> keys() const override;
    void removeAll() override;
    bool synchronize() override;

private:
    std::map<common::String, Value> mValues;
};

}  // namespace platform
