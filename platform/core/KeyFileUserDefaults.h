#pragma once

#include "platform/core/UserDefaults.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

/// User defaults kept in one key file (GKeyFile format) in the app's support folder. Each
/// value is stored with its kind; the file is replaced atomically on synchronize(), under a lock
/// on "<file>.lock" and merged with the file as it is then: only the keys this store set or
/// removed are written over it, so that two processes over one file never undo each other's
/// keys (the store then holds the merged values). A change
/// is also written by itself shortly after it is made (a main-queue task ChangeWriteDelay
/// later, which takes every change made meanwhile along), so that a process that ends without
/// closing the store loses none once that delay has passed; setting a value the store already
/// holds changes nothing. A file that cannot be read at start is kept aside (renamed with
/// ".bad") and the store starts empty, so a damaged file never stops the app and is not
/// overwritten. Any thread may read and change it (the start-up's loading thread reads it while
/// the main thread writes it); its asked writes run on the main queue.
class KeyFileUserDefaults : public UserDefaults {
public:
    /// How long after a change the file is written: a slider's run of steps costs one write
    /// per delay, not one per step.
    static constexpr std::chrono::milliseconds ChangeWriteDelay{250};

    /// Reads the file when it exists. The path is a local file path (UTF-8).
    explicit KeyFileUserDefaults(std::string path);
    ~KeyFileUserDefaults() override;
    KeyFileUserDefaults(const KeyFileUserDefaults&) = delete;
    KeyFileUserDefaults& operator=(const KeyFileUserDefaults&) = delete;

    std::optional<Value> get(const common::String& key) const override;
    void set(const common::String& key, Value value) override;
    void remove(const common::String& key) override;
    std::vector<common::String> keys() const override;
    void removeAll() override;
    bool synchronize() override;
    /// How many times the file was written (a synchronize() with nothing changed writes nothing).
    std::uint64_t fileWrites() const;

private:
    void load();
    /// synchronize() with mLock held.
    bool writeLocked();
    /// Marks the store changed and asks for its write, once, on the main queue (mLock held).
    void changed();
    std::string mPath;
    /// Guards every member below: a write puts the merged values in place of those held, which
    /// a read on another thread would otherwise read as they are freed.
    mutable std::mutex mLock;
    std::map<common::String, Value> mValues;
    /// The keys set (a value) or removed (none) since the last write.
    std::map<common::String, std::optional<Value>> mChanges;
    /// removeAll() since the last write: the file's other keys go too.
    bool mClearedAll = false;
    bool mDirty = false;
    bool mWriteAsked = false;
    std::uint64_t mFileWrites = 0;
    /// Held by the asked write weakly: a store gone by then writes nothing.
    std::shared_ptr<char> mAlive = std::make_shared<char>();
};

}  // namespace platform
