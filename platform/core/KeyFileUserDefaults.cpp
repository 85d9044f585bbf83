#include "platform/core/KeyFileUserDefaults.h"

#include "platform/core/MainQueue.h"
#include "platform/core/ValueCodec.h"

#include "common/io/FileLock.h"
#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr const char* kGroup = "defaults";
// GKeyFile names cannot be empty or hold '=', brackets, line breaks or edge spaces, so key
// names are stored percent-escaped; the empty name, which escaping leaves empty, is "%".
constexpr const char* kEmptyKeyName = "%";

bool isUnreserved(unsigned char c) { return g_ascii_isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

std::string storedName(const common::String& key) {
    const std::string utf8 = key.toUtf8();
    if (utf8.empty()) return kEmptyKeyName;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (unsigned char c : utf8) {
        if (isUnreserved(c)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += kHex[c >> 4];
            name += kHex[c & 0xF];
        }
    }
    return name;
}

std::optional<common::String> keyFromStoredName(std::string_view name) {
    if (name == kEmptyKeyName) return common::String(u"");
    std::string utf8;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            utf8 += name[i];
            continue;
        }
        if (i + 2 >= name.size()) return std::nullopt;
        const int high = g_ascii_xdigit_value(name[i + 1]);
        const int low = g_ascii_xdigit_value(name[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        utf8 += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // GLib's check stops at a NUL, which a key may hold: check each piece between them.
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t nul = std::min(utf8.find('\0', start), utf8.size());
        if (!g_utf8_validate(utf8.data() + start, static_cast<gssize>(nul - start), nullptr)) return std::nullopt;
        start = nul + 1;
    }
    return common::String::fromUtf8(utf8);
}

std::string badPath(const std::string& path) { return path + ".bad"; }

// Keeps the damaged file's bytes beside it so that nothing the reader had is lost.
void copyAside(const std::string& path) {
    gchar* bytes = nullptr;
    gsize size = 0;
    std::string error;
    if (!g_file_get_contents(path.c_str(), &bytes, &size, nullptr) ||
        !common::FileReplacer::replace(badPath(path), bytes, size, error)) {
        KAV_LOG_ERROR("could not keep a copy of the damaged defaults file " + path + ": " + error);
    }
    g_free(bytes);
}

enum class FileState { Missing, Whole, Damaged, Unreadable };

// Reads the file's values into `values` (over what they hold). An unreadable file is set aside,
// never overwritten, and gives none; an entry that cannot be read is skipped (its name logged).
FileState readStoredValues(const std::string& path, std::map<common::String, Value>& values) {
    if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return FileState::Missing;
    GKeyFile* file = g_key_file_new();
    GError* error = nullptr;
    if (!g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, &error)) {
        const std::string reason = error ? error->message : "unknown reason";
        g_clear_error(&error);
        g_key_file_free(file);
        if (g_rename(path.c_str(), badPath(path).c_str()) != 0) {
            KAV_LOG_ERROR("could not set aside the unreadable defaults file " + path + ": " + std::strerror(errno));
        }
        KAV_LOG_ERROR("unreadable defaults file " + path + " (" + reason + ") kept as " + badPath(path) +
                      "; starting empty");
        return FileState::Unreadable;
    }
    bool damaged = false;
    gchar** names = g_key_file_get_keys(file, kGroup, nullptr, nullptr);
    for (gchar** name = names; name && *name; ++name) {
        gchar* raw = g_key_file_get_string(file, kGroup, *name, nullptr);
        auto key = keyFromStoredName(*name);
        auto value = raw ? ValueCodec::decode(raw) : std::nullopt;
        g_free(raw);
        if (key && value) {
            values.insert_or_assign(*key, std::move(*value));
        } else {
            damaged = true;  // the name only: values may be private
            KAV_LOG_WARNING(std::string("unreadable defaults entry skipped: ") + *name);
        }
    }
    g_strfreev(names);
    g_key_file_free(file);
    return damaged ? FileState::Damaged : FileState::Whole;
}

}  // namespace

KeyFileUserDefaults::KeyFileUserDefaults(std::string path) : mPath(std::move(path)) { load(); }

// Changes not yet synchronised are written at the end, as the store saves them eventually
// on its own; a failure is logged by synchronize().
KeyFileUserDefaults::~KeyFileUserDefaults() { synchronize(); }

void KeyFileUserDefaults::load() {
    if (readStoredValues(mPath, mValues) == FileState::Damaged) copyAside(mPath);
}

std::optional<Value> KeyFileUserDefaults::get(const common::String& key) const {
    const std::lock_guard<std::mutex> hold(mLock);
    auto found = mValues.find(key);
    if (found == mValues.end()) return std::nullopt;
    return found->second;
}

void KeyFileUserDefaults::set(const common::String& key, Value value) {
    const std::lock_guard<std::mutex> hold(mLock);
    auto found = mValues.find(key);
    if (found != mValues.end() && found->second == value) return;
    mChanges.insert_or_assign(key, value);
    mValues.insert_or_assign(key, std::move(value));
    changed();
}

void KeyFileUserDefaults::remove(const common::String& key) {
    const std::lock_guard<std::mutex> hold(mLock);
    if (mValues.erase(key) == 0) return;
    mChanges.insert_or_assign(key, std::nullopt);
    changed();
}

void KeyFileUserDefaults::changed() {
    mDirty = true;
    if (mWriteAsked) return;
    mWriteAsked = true;
    mainQueue().postDelayed(ChangeWriteDelay, [this, alive = std::weak_ptr<char>(mAlive)] {
        if (alive.expired()) return;
        const std::lock_guard<std::mutex> hold(mLock);
        mWriteAsked = false;
        writeLocked();
    });
}

std::vector<common::String> KeyFileUserDefaults::keys() const {
    const std::lock_guard<std::mutex> hold(mLock);
    std::vector<common::String> keys;
    keys.reserve(mValues.size());
    for (const auto& [key, value] : mValues) keys.push_back(key);
    return keys;
}

void KeyFileUserDefaults::removeAll() {
    const std::lock_guard<std::mutex> hold(mLock);
    mValues.clear();
    mChanges.clear();
    mClearedAll = true;
    changed();
}

bool KeyFileUserDefaults::synchronize() {
    const std::lock_guard<std::mutex> hold(mLock);
    return writeLocked();
}

std::uint64_t KeyFileUserDefaults::fileWrites() const {
    const std::lock_guard<std::mutex> hold(mLock);
    return mFileWrites;
}

bool KeyFileUserDefaults::writeLocked() {
    if (!mDirty) return true;
    gchar* folder = g_path_get_dirname(mPath.c_str());
    g_mkdir_with_parents(folder, 0700);
    g_free(folder);

    // Another process may have written the file since it was read: its keys stay, and only the
    // keys changed here are written over them.
    // Two processes' writes of one file take turns: each reads the file as the other left it.
    const auto lock = common::FileLock::wait(mPath);
    std::map<common::String, Value> merged;
    if (!mClearedAll) readStoredValues(mPath, merged);
    for (const auto& [key, value] : mChanges) {
        if (value) {
            merged.insert_or_assign(key, *value);
        } else {
            merged.erase(key);
        }
    }
    GKeyFile* file = g_key_file_new();
    for (const auto& [key, value] : merged) {
        g_key_file_set_string(file, kGroup, storedName(key).c_str(), ValueCodec::encode(value).c_str());
    }
    gsize size = 0;
    gchar* bytes = g_key_file_to_data(file, &size, nullptr);
    g_key_file_free(file);

    std::string error;
    const bool written = common::FileReplacer::replace(mPath, bytes, size, error);
    g_free(bytes);
    if (!written) {
        KAV_LOG_ERROR("could not write the defaults file: " + error);
        return false;
    }
    mValues = std::move(merged);
    mChanges.clear();
    mClearedAll = false;
    mDirty = false;
    ++mFileWrites;
    return true;
}

}  // namespace platform
