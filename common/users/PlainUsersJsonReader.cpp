#include "common/users/PlainUsersJsonReader.h"

#include "common/text/AsciiChars.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <memory_resource>
#include <utility>
#include <string>
#include <vector>

namespace common {

namespace {

/// The text of a raw JSON text whose escapes readText has checked.
String decode(std::u16string_view raw, bool escaped) {
    if (!escaped) return String(raw);
    std::u16string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        const char16_t letter = raw[++i];
        if (letter == u'u') {
            int unit = 0;
            for (std::size_t k = i + 1; k < i + 5; ++k) unit = unit * 16 + AsciiChars::hexDigitValue(raw[k]);
            out += static_cast<char16_t>(unit);
            i += 4;
        } else if (char16_t control = AsciiChars::controlOfEscapeLetter(letter)) {
            out += control;
        } else {
            out += letter; // ", \ or /
        }
    }
    return String(std::move(out));
}

/// True when a key comes twice (the later user would take the earlier one's place). The
/// keys' hashes are sorted, not the keys, and only keys of equal hashes are compared.
bool hasRepeat(const std::vector<std::u16string_view>& keys) {
    std::vector<std::pair<std::size_t, std::size_t>> hashes;
    hashes.reserve(keys.size());
    const std::hash<std::u16string_view> hash;
    for (std::size_t i = 0; i < keys.size(); ++i) hashes.emplace_back(hash(keys[i]), i);
    std::sort(hashes.begin(), hashes.end());
    for (std::size_t i = 1; i < hashes.size(); ++i) {
        for (std::size_t k = i; k > 0 && hashes[k - 1].first == hashes[i].first; --k) {
            if (keys[hashes[k - 1].second] == keys[hashes[i].second]) return true;
        }
    }
    return false;
}

bool isDateName(std::u16string_view name) {
    return name == User::USER_DATE_ADDED.view() || name == User::USER_DATE_ADDED_ALIAS.view();
}

bool isAdministratorName(std::u16string_view name) {
    return name == User::USER_ADDED_BY_ADMIN_ID.view() || name == User::USER_ADDED_BY_ADMIN_ID_ALIAS.view();
}

/// Places the users and details of one text side by side in blocks of a pool, which goes
/// when the last of them goes; freeing one of them frees nothing by itself. A list of many
/// users is then made and freed in few large blocks instead of many small ones.
template <typename T>
class PoolAllocator {
public:
    using value_type = T;
    using Pool = std::pmr::memory_resource;

    explicit PoolAllocator(std::shared_ptr<Pool> pool) noexcept : mPool(std::move(pool)) {}
    template <typename U>
    PoolAllocator(const PoolAllocator<U>& other) noexcept : mPool(other.pool()) {}

    T* allocate(std::size_t count) { return static_cast<T*>(mPool->allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}
    const std::shared_ptr<Pool>& pool() const noexcept { return mPool; }

    template <typename U>
    bool operator==(const PoolAllocator<U>& other) const noexcept {
        return mPool == other.pool();
    }

private:
    std::shared_ptr<Pool> mPool;
};

} // namespace

void PlainUsersJsonReader::skipSpace() {
    while (mAt < mText.size()) {
        const char16_t c = mText[mAt];
        if (c != u' ' && c != u'\n' && c != u'\r' && c != u'\t') return;
        ++mAt;
    }
}

bool PlainUsersJsonReader::take(char16_t c) {
    skipSpace();
    if (mAt >= mText.size() || mText[mAt] != c) return false;
    ++mAt;
    return true;
}

bool PlainUsersJsonReader::readText(std::u16string_view& raw, bool& escaped) {
    if (!take(u'"')) return false;
    const std::size_t begin = mAt;
    escaped = false;
    while (true) {
        const std::size_t end = mText.find_first_of(u"\"\\", mAt);
        if (end == std::u16string_view::npos) return false;
        if (mText[end] == u'"') {
            raw = mText.substr(begin, end - begin);
            mAt = end + 1;
            return true;
        }
        if (end + 1 == mText.size()) return false;
        escaped = true;
        const char16_t letter = mText[end + 1];
        if (letter == u'u') {
            if (end + 6 > mText.size()) return false;
            for (std::size_t k = end + 2; k < end + 6; ++k) {
                if (AsciiChars::hexDigitValue(mText[k]) < 0) return false;
            }
            mAt = end + 6;
        } else if (letter == u'"' || letter == u'\\' || letter == u'/' || AsciiChars::controlOfEscapeLetter(letter)) {
            mAt = end + 2;
        } else {
            return false;
        }
    }
}

bool PlainUsersJsonReader::readUser(Users& users) {
    if (!take(u'{')) return false;
    const PoolAllocator<User> allocator(mPool);
    auto user = std::allocate_shared<User>(allocator, std::allocate_shared<UserDetails>(allocator));
    users.add(user);
    if (take(u'}')) return true;
    mMembers.clear();
    do {
        Member member;
        bool nameEscaped = false;
        if (!readText(member.name, nameEscaped) || !take(u':') || !readText(member.value, member.escaped)) {
            return false;
        }
        // Names are compared as written, so an escaped one could hide a repeat.
        if (nameEscaped || mMembers.size() >= MAX_MEMBERS) return false;
        for (const Member& earlier : mMembers) {
            if (earlier.name == member.name) return false;
        }
        mMembers.push_back(member);
    } while (take(u','));
    if (!take(u'}')) return false;
    UserDetails& details = *user->getDetails();
    details.reserve(mMembers.size());
    // As User::readEntry reads the entries, with the details in the pool.
    for (const Member& member : mMembers) {
        if (isDateName(member.name)) {
            if (member.escaped) {
                user->readEntry(String(member.name), decode(member.value, true), mDates);
            } else if (auto date = mDates.parseDateTime(member.value)) {
                user->setDateAdded(*date); // a text that is no date sets nothing
            }
        } else if (isAdministratorName(member.name)) {
            user->setAddedByAdminId(decode(member.value, member.escaped));
        } else {
            details.add(std::allocate_shared<UserDetail>(allocator, String(member.name),
                                                         decode(member.value, member.escaped)));
        }
    }
    return true;
}

bool PlainUsersJsonReader::read(std::u16string_view text, Users& users) {
    mText = text;
    mAt = 0;
    mPool = std::make_shared<std::pmr::monotonic_buffer_resource>();
    std::u16string_view name;
    bool escaped = false;
    if (!take(u'{') || !readText(name, escaped) || escaped || name != u"users" || !take(u':') || !take(u'{')) {
        return false;
    }
    if (!take(u'}')) {
        std::vector<std::u16string_view> keys;
        do {
            std::u16string_view key;
            if (!readText(key, escaped) || escaped || !take(u':') || !readUser(users)) return false;
            keys.push_back(key);
        } while (take(u','));
        if (!take(u'}')) return false;
        if (hasRepeat(keys)) return false;
    }
    if (!take(u'}')) return false;
    skipSpace();
    return mAt == mText.size();
}

} // namespace common
