/*
 * Rewrites the database's text of a value into the answer's text in one recursive pass, without
 * building a document. appendValue looks at a value's first character and hands objects and lists
 * to their own functions, which take them apart with nextMember and nextElement and come back to
 * it for each part. Both of those rest on endOfValue to find where a part stops, and move the
 * caller's `at` past what they return. The parts are views into the text given, so it must stay
 * alive and unchanged meanwhile.
 */
#include "cloudbridge/service/records/RecordText.h"

#include "cloudbridge/json/JsonDocument.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace cloudbridge::service {

namespace {

/// The end of the JSON text beginning at `at` (a string, or a value up to the "," or "}" that
/// ends it, nested objects and lists within it), in the database's own text of a value.
std::size_t endOfValue(std::string_view text, std::size_t at) {
    // Counts the objects and lists opened since `at`; zero means the value's own level, where a
    // "," or a closing quote ends it.
    int depth = 0;
    bool inText = false, escaped = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // An escape covers one character only, so in "a\\" the second backslash is spent and
            // the quote after it closes the text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') {
                inText = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            // This closes the object or list around the value, so it is left out: from the 12 in
            // {"a": 12} the end is just after the 2.
            if (depth == 0) return i;
            if (--depth == 0) return i + 1;
        } else if (c == ',' && depth == 0) {
            return i;
        }
    }
    return text.size();
}

/// Past this depth a value is written compact as it is (the records' writes hold 32 levels: only
/// text stored otherwise is deeper), so that no text makes the stack as deep as it is.
constexpr int DeepestRead = 64;

void appendValue(std::string& out, std::string_view value, int depth);

/// The text without its blanks after ":" and ",", as it is.
void appendCompact(std::string& out, std::string_view text) {
    // Only what this call has written is looked back at, which also keeps back() from an empty
    // string.
    const std::size_t start = out.size();
    bool inText = false, escaped = false;
    for (const char c : text) {
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == ' ' && out.size() > start && (out.back() == ':' || out.back() == ',')) {
            continue;
        }
        out += c;
    }
}

// Collects all the members before writing any, since whether it opens with "[" or "{" depends on
// the last key too.
void appendObject(std::string& out, std::string_view text, int depth) {
    std::vector<RecordText::Member> members;
    std::vector<std::pair<std::int32_t, std::size_t>> indexes;  // (index, member)
    // Stays -1 when no key is an index, which listed refuses.
    std::int64_t largest = -1;
    std::size_t at = 0;
    while (auto member = RecordText::nextMember(text, at)) {
        // A null (which only a PATCH's answer holds, for a key it removed) keeps the object.
        if (auto index = RecordText::integer(member->key);
            index && *index >= 0 && member->value != "null" && indexes.size() == members.size()) {
            // The size before the push is the place this member is about to take. Once one member
            // fails the test the two sizes differ for good, so no later key is collected and the
            // object stays an object.
            indexes.emplace_back(*index, members.size());
            largest = std::max<std::int64_t>(largest, *index);
        }
        members.push_back(std::move(*member));
    }
    if (!members.empty() && indexes.size() == members.size() && RecordText::listed(members.size(), largest)) {
        // The filling of holes below needs the indexes in ascending order.
        std::sort(indexes.begin(), indexes.end());
        out += '[';
        // The next index to write. For {"0": 1, "2": 3}: 1 is written and next is 1; index 2 first
        // adds ",null", then "," and 3, giving [1,null,3].
        std::int64_t next = 0;
        for (const auto& [index, member] : indexes) {
            for (; next < index; ++next) out += next ? ",null" : "null";
            if (next) out += ',';
            appendValue(out, members[member].value, depth + 1);
            next = index + 1;
        }
        out += ']';
        return;
    }
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i) out += ',';
        // The key goes out as it was written, escapes included, so nothing has to be quoted again.
        out.append(members[i].quoted).append(":");
        appendValue(out, members[i].value, depth + 1);
    }
    out += '}';
}

// Starts past the "[" because nextElement does not skip one: it would take it for the start of a
// nested list.
void appendList(std::string& out, std::string_view text, int depth) {
    out += '[';
    std::size_t at = 1;  // past its "["
    bool first = true;
    while (auto element = RecordText::nextElement(text, at)) {
        if (!first) out += ',';
        first = false;
        appendValue(out, *element, depth + 1);
    }
    out += ']';
}

// The depth is the number of objects and lists around the value. Past DeepestRead the recursion
// stops, and objects of indexes below that keep their keys.
void appendValue(std::string& out, std::string_view value, int depth) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    if (value.empty()) return;
    if (depth > DeepestRead) appendCompact(out, value);
    else if (value.front() == '{') appendObject(out, value, depth);
    else if (value.front() == '[') appendList(out, value, depth);
    else out.append(value);  // a scalar's text holds no blank outside a text
}

}  // namespace

std::optional<std::int32_t> RecordText::integer(std::string_view key) {
    const std::size_t sign = !key.empty() && key.front() == '-' ? 1 : 0;
    const std::string_view digits = key.substr(sign);
    // Ten digits are enough for any 32-bit number and cannot overflow the 64-bit sum. A lone "-"
    // leaves no digits and is refused.
    if (digits.empty() || digits.size() > 10 || (digits.front() == '0' && (digits.size() > 1 || sign)))
        return std::nullopt;
    std::int64_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (sign) number = -number;
    // Compared after the sign is applied, so "-2147483648" passes while "2147483648" does not.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
}

// There are largest + 1 places from 0. Two keys up to 2 give 4 > 3, a list; one key at 1 gives 2 >
// 2, so exactly half is not enough.
bool RecordText::listed(std::size_t count, std::int64_t largest) {
    return largest >= 0 && 2 * static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(largest) + 1;
}

void RecordText::append(std::string& out, std::string_view value) { appendValue(out, value, 0); }

std::string RecordText::answered(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    append(out, value);
    return out;
}

// In {"a": 1, "b": 2} from 0, the key ends at 4, the value is the 1 at 6, and `at` is left at 7 on
// the comma, which the next call skips.
std::optional<RecordText::Member> RecordText::nextMember(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '{')) ++at;
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const std::size_t keyEnd = endOfValue(text, at);
    Member member{text.substr(at, keyEnd - at), {}, {}};
    // Only a key with an escape needs decoding. If that fails the key stays empty, which is no
    // index, so the object is still written with its quoted keys.
    if (member.quoted.find('\\') == std::string_view::npos) {
        member.key = std::string(member.quoted.substr(1, member.quoted.size() - 2));
    } else if (auto decoded = JsonDocument::read(member.quoted); decoded && decoded->text()) {
        member.key = decoded->text()->toUtf8();
    }
    at = keyEnd;
    while (at < text.size() && (text[at] == ':' || text[at] == ' ')) ++at;
    const std::size_t valueEnd = endOfValue(text, at);
    member.value = text.substr(at, valueEnd - at);
    at = valueEnd;
    return member;
}

std::optional<std::string_view> RecordText::nextElement(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',')) ++at;
    if (at >= text.size() || text[at] == ']') return std::nullopt;
    const std::size_t end = endOfValue(text, at);
    // Without this `at` would not move and the caller's loop would never end.
    if (end == at) return std::nullopt;  // no value: not the database's text
    const std::string_view element = text.substr(at, end - at);
    at = end;
    return element;
}

}  // namespace cloudbridge::service
