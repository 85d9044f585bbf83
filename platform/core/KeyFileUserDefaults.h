#pragma once

#include "platform/core/UserDefaults.h"

#include <cstdint>
#include <map>
#include <string>

namespace platform {

/// User defaults kept in one key file (GKeyFile format) in the app's support folder. Each
/// value is stored with its kind; the file is replaced atomically on synchronize(). A file
/// that cannot be read at start is kept aside (renamed with ".bad") and the store starts
/// empty, so a damaged file never stops the app and is not overwritten.
class KeyFileUserDefaults : public UserDefaults {
public:
    /// Reads the file when it exists. The path is a local file path (UTF-8).
    explicit KeyFileUserDefaults(std::string path);
    ~KeyFileUserDefaults() override;

    std::optional<Value> get(const common::String& key) const override;
    void set(const common::String& key, Value value) override;
    void remove(const common::String& key) override;
    std::vector<common::String> keys() const override;
    void removeAll() override;
    bool synchronize() override;
    /// How many times the file was written (a synchronize() with nothing changed writes nothing).
    std::uint64_t fileWrites() const { return mFileWrites; }

private:
    void load();
    std::string mPath;
    std::map<common::String, Value> mValues;
    bool mDirty = false;
    std::uint64_t mFileWrites = 0;
};

}  // namespace platform
