#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

namespace common {

class UserDate;
class Users;

/// Reads the online users object straight into a list, without building a JSON tree, when
/// the text is plain JSON of exactly the expected shape: {"users": {key: {name: "text", ...},
/// ...}} and nothing else, no name twice in one object, texts as the only values, JSON's own
/// escapes only and no escape in a user's key. Any other text is refused whole and left to
/// the lenient reader, which reads text of that shape into the same users.
class PlainUsersJsonReader {
public:
    /// Objects with more members than this are refused (their names are compared pairwise).
    static constexpr std::size_t MAX_MEMBERS = 64;

    explicit PlainUsersJsonReader(const UserDate& dates) : mDates(dates) {}

    /// True when the whole text has the shape; its users are then appended to the list, in
    /// text order. False for any other text; the list may then hold some of its users.
    bool read(std::u16string_view text, Users& users);

private:
    void skipSpace();
    bool take(char16_t c);
    /// The raw text between quotation marks at the cursor, escapes checked; false when the
    /// cursor is not at a text or the text holds an escape outside JSON's own.
    bool readText(std::u16string_view& raw, bool& escaped);
    bool readUser(Users& users);

    struct Member {
        std::u16string_view name;
        std::u16string_view value;
        bool escaped = false;
    };

    const UserDate& mDates;
    /// Where the users of the text being read and their details are placed.
    std::shared_ptr<std::pmr::memory_resource> mPool;
    /// The members of the user being read, kept between users for their room.
    std::vector<Member> mMembers;
    std::u16string_view mText;
    std::size_t mAt = 0;
};

} // namespace common
