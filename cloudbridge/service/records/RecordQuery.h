#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace cloudbridge::service {

/// The query of a database read in the database's REST form: orderBy ("$key", "$value" or a
/// child's name, as JSON text), startAt / endAt (both inclusive) or equalTo (a JSON text,
/// number, boolean or null), limitToFirst or limitToLast; or shallow=true, which answers the
/// node's own values with "true" for each of its children that is an object or a list. Values
/// (a child's own, or a child of it) are ordered as the database orders them: a missing one (or
/// null) first, then false, true, numbers, texts, objects; ties by key, in the order of "$key"
/// (keys that are integers first, as numbers, then the others as text: RecordSql). A list's
/// elements are its children by their indexes. Any other parameter,
/// and any combination the database refuses, is an error (never ignored).
struct RecordQuery {
    enum class Order { None, Key, Value, Child };
    /// A bound: its kind's rank in the order and, for a number or a text, the value as text.
    struct Bound {
        int rank = 0;  // 0 null, 1 false, 2 true, 3 number, 4 text
        std::string value;
    };

    Order order = Order::None;
    std::string child;
    std::optional<Bound> start, end, equal;
    std::size_t first = 0, last = 0;  // 0: no limit
    bool shallow = false;

    static constexpr std::size_t MaxLimit = 100000;

    /// The query of a read's parameters ("auth" aside), or why it is refused.
    static std::variant<RecordQuery, std::string> parse(const std::map<std::string, std::string>& parameters);
    bool filtered() const { return order != Order::None; }
};

}  // namespace cloudbridge::service
