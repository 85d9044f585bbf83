#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The database's text of a value (PostgreSQL's jsonb text) as the database's REST form answers
/// it. Records keep a list as the list written or as the object of its index keys; an answer
/// gives an object whose keys are all indexes (integers from 0) as a list, its holes null, when
/// more than half of the indexes from 0 up to its largest are present ({"0": 1, "2": 3} as
/// [1,null,3]; {"2": 1} stays an object, as does one holding a null, which only a PATCH's answer
/// holds), so that the list a client wrote reads as a list.
/// A list so answered is never longer than its stored text: each hole is a key the text lacks,
/// and there are fewer holes than keys.
class RecordText {
public:
    /// A key that is an integer, which sorts before the other keys as a number (RecordSql's
    /// order of keys): the canonical text of a 32-bit signed integer ("0", "-3", "12"; not "007",
    /// "-0", "+1" or "2147483648").
    static std::optional<std::int32_t> integer(std::string_view key);
    /// Whether an object of `count` keys, all of them indexes, the largest `largest`, is answered
    /// as a list.
    static bool listed(std::size_t count, std::int64_t largest);
    /// The value's text compact (no blanks after ":" and ","), its objects of indexes as lists
    /// where they are answered so, at every depth the records' writes hold (far deeper text,
    /// which only an older version could have stored, is written compact as it is).
    static void append(std::string& out, std::string_view value);
    static std::string answered(std::string_view value);

    /// One member of an object's text: its key as written (quoted, escaped), decoded, and its value.
    struct Member {
        std::string_view quoted;
        std::string key;
        std::string_view value;
    };
    /// The next member of an object's text from `at` (past its "{" or a ","); none at its end.
    static std::optional<Member> nextMember(std::string_view text, std::size_t& at);
    /// The next element of a list's text from `at` (past its "[" or a ","); none at its end.
    static std::optional<std::string_view> nextElement(std::string_view text, std::size_t& at);
};

}  // namespace cloudbridge::service
