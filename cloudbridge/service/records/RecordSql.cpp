#include "cloudbridge/service/records/RecordSql.h"

#include "cloudbridge/service/records/RecordText.h"

namespace cloudbridge::service {

namespace {

std::string parameter(std::vector<std::string>& values, std::string value) {
    values.push_back(std::move(value));
    return std::string("$") + std::to_string(values.size());
}

/// The rank of a value (jsonb, and `text` its text when it is a number or a text) in the
/// database's order (a missing one or null first, then false, true, numbers, texts, objects and
/// lists), and the value as a number or a text.
struct Terms {
    std::string rank, number, text;
};

Terms termsOf(const std::string& value, const std::string& text) {
    return {"(CASE jsonb_typeof(" + value + ") WHEN 'boolean' THEN CASE WHEN " + value +
                " = 'true'::jsonb THEN 2 ELSE 1 END WHEN 'number' THEN 3 WHEN 'string' THEN 4 "
                "WHEN 'object' THEN 5 WHEN 'array' THEN 5 ELSE 0 END)",
            "(CASE WHEN jsonb_typeof(" + value + ") = 'number' THEN (" + text + ")::numeric END)",
            "((CASE WHEN jsonb_typeof(" + value + ") = 'string' THEN " + text + " END) COLLATE \"C\")"};
}

/// A bound on a value: `comparison` is ">=", "<=" or "=".
std::string valueBound(const Terms& terms, const RecordQuery::Bound& bound, const char* comparison,
                       std::vector<std::string>& values) {
    const std::string rank = std::to_string(bound.rank), op = comparison;
    if (bound.rank < 3) {  // null, false, true: the rank alone
        return "(" + terms.rank + " " + op + " " + rank + ")";
    }
    const std::string value = bound.rank == 3 ? parameter(values, bound.value) + "::numeric"
                                              : std::string("(") + parameter(values, bound.value) + "::text COLLATE \"C\")";
    const std::string term = bound.rank == 3 ? terms.number : terms.text;
    if (op == "=") return "(" + terms.rank + " = " + rank + " AND " + term + " = " + value + ")";
    const std::string beyond = op == ">=" ? " > " : " < ";
    return "(" + terms.rank + beyond + rank + " OR (" + terms.rank + " = " + rank + " AND " + term + " " + op + " " +
           value + "))";
}

/// Both bounds numbers or both texts: only values of that kind lie between them (a number's
/// term is none for another kind, so that a text is never read as a number; texts compare as
/// they are, their kind checked beside).
std::string sameKindRange(const Terms& terms, const std::string& value, const std::string& text,
                          const RecordQuery::Bound& start, const RecordQuery::Bound& end, std::vector<std::string>& values) {
    const bool number = start.rank == 3;
    const std::string term = number ? terms.number : "((" + text + ") COLLATE \"C\")";
    const auto bound = [&](const RecordQuery::Bound& b) {
        return number ? parameter(values, b.value) + "::numeric" : std::string("(") + parameter(values, b.value) + "::text COLLATE \"C\")";
    };
    const std::string low = bound(start), high = bound(end);
    return "(" + term + " >= " + low + " AND " + term + " <= " + high +
           (number ? std::string() : " AND jsonb_typeof(" + value + ") = 'string'") + ")";
}

/// The protocol's order of keys, kept here alone: keys that are integers (RecordText::integer:
/// the canonical text of a 32-bit signed integer) first, as numbers, then the others as text,
/// byte by byte. The terms an ORDER BY lists, or that a row of them is compared by, for `key`
/// (an expression of text). The cast is reached only by the text the pattern allows. (Among
/// themselves, the keys that are integers from 0 sort as their numbers by their length, then
/// their bytes, as the database orders an object's keys.) The records' index of their keys'
/// order (RecordSchema::KeyOrder) is made of these terms of "key", textually the same, so that
/// a limit ends its scan: a change here changes that index too.
std::vector<std::string> keyOrder(const std::string& key) {
    const std::string integer = "(CASE WHEN " + key + " ~ '^(0|-?[1-9][0-9]{0,9})$' THEN CASE WHEN " + key +
                                "::bigint BETWEEN -2147483648 AND 2147483647 THEN " + key + "::bigint END END)";
    return {"(" + integer + " IS NULL)", "coalesce(" + integer + ", 0)", "((" + key + ") COLLATE \"C\")"};
}

/// Terms as a row, to compare.
std::string row(const std::vector<std::string>& terms) {
    std::string out;
    for (const auto& term : terms) out += (out.empty() ? "(" : ", ") + term;
    return out + ")";
}

/// A bound on `key`: ">=" and "<=" in the keys' order, "=" the key itself.
std::string keyBound(const std::string& key, const RecordQuery::Bound& bound, const char* comparison,
                     std::vector<std::string>& values) {
    const std::string value = "(" + parameter(values, bound.value) + "::text)";
    if (std::string_view(comparison) == "=") return "(" + key + " = " + value + ")";
    return "(" + row(keyOrder(key)) + " " + comparison + " " + row(keyOrder(value)) + ")";
}

/// A node's records ($3) chosen by `select` (its text up to its WHERE's last condition) in
/// their keys' order, as two ranges of their index (RecordSchema::KeyOrder) one after the
/// other: the keys that are integers, then the others. Each range has the key bounds as
/// bounds of its own index column (the number, or the key), so that each ends its scan where
/// they do (a bound on a row of the terms does not end it), and `ordered` after it. (The index
/// takes "IS FALSE" for its column of the first term: a NOT of it the planner would rewrite.)
std::string keyRanges(const std::string& select, const std::string& ordered, const RecordQuery* bounds,
                      std::vector<std::string>& values) {
    const std::vector<std::string> terms = keyOrder("r.key");
    std::string integers = select + " AND " + terms[0] + " IS FALSE", others = select + " AND " + terms[0] + " AND " + terms[1] + " = 0";
    const auto bound = [&](const std::optional<RecordQuery::Bound>& key, const char* comparison, bool last) {
        if (!key) return;
        const std::string op = comparison;
        if (RecordText::integer(key->value)) {
            integers += " AND " + terms[1] + " " + op + " " + parameter(values, key->value) + "::bigint";
            if (last) others += " AND false";  // an integer is before every other key
        } else {
            others += " AND r.key " + op + " (" + parameter(values, key->value) + "::text COLLATE \"C\")";
            if (!last) integers += " AND false";
        }
    };
    if (bounds) {
        bound(bounds->start, ">=", false);
        bound(bounds->end, "<=", true);
        if (bounds->equal) {
            const std::string equal = " AND r.key = (" + parameter(values, bounds->equal->value) + "::text COLLATE \"C\")";
            integers += equal;
            others += equal;
        }
    }
    return "(" + integers + ordered + ") UNION ALL (" + others + ordered + ")";
}

/// The terms as an ORDER BY lists them, each descending for limitToLast.
std::string orderBy(const std::vector<std::string>& terms, bool last) {
    std::string out;
    for (const auto& term : terms) out += (out.empty() ? "" : ", ") + term + (last ? " DESC" : "");
    return out;
}

std::string valueBounds(const Terms& terms, const RecordQuery& query, std::vector<std::string>& values) {
    std::string where;
    if (query.start && query.end && query.start->rank == query.end->rank && query.start->rank >= 3) {
        where += " AND " + sameKindRange(terms, "k.value", "k.value_text", *query.start, *query.end, values);  // the usual range
    } else {
        if (query.start) where += " AND " + valueBound(terms, *query.start, ">=", values);
        if (query.end) where += " AND " + valueBound(terms, *query.end, "<=", values);
    }
    if (query.equal) where += " AND " + valueBound(terms, *query.equal, "=", values);
    return where;
}

/// The order by value: the value's terms, then the key's.
std::vector<std::string> ranked(const Terms& terms, const std::string& key) {
    std::vector<std::string> order = {terms.rank, terms.number, terms.text};
    for (auto& term : keyOrder(key)) order.push_back(std::move(term));
    return order;
}

/// The children of `kids` that `where` takes, in `order` within the query's limit (reversed
/// for limitToLast), or in no order within the row cap.
std::string limitedSelect(const std::string& kids, const std::string& where, const std::vector<std::string>& order,
                          const RecordQuery& query, std::vector<std::string>& values) {
    const std::string select = "SELECT k.parent, k.key, k.fields, k.text_bytes FROM " + kids + " WHERE " + where;
    const std::size_t limit = query.first ? query.first : query.last;
    if (!limit) return select + " LIMIT $4::int";  // the answer is an object, in no order: nothing to sort
    return select + " ORDER BY " + orderBy(order, query.last) + " LIMIT least($4::int, " + parameter(values, std::to_string(limit)) + "::int)";
}

/// An object's members as rows (key, value), a list's elements by their indexes (a list is the
/// object of its index keys); nothing for another value.
std::string membersOf(const std::string& value) {
    return "jsonb_each(CASE jsonb_typeof(" + value + ") WHEN 'object' THEN " + value + " WHEN 'array' THEN "
           "records_indexed(" + value + ") ELSE '{}'::jsonb END)";
}

/// The child `name` (a parameter) of a value (jsonb): an object's member, or a list's element
/// when the name is an index (`index`, the name as an integer's parameter, or empty).
std::string childOf(const std::string& value, const std::string& name, const std::string& index, bool text) {
    const std::string op = text ? " ->> " : " -> ";
    if (index.empty()) return "(" + value + op + name + ")";
    return "(CASE WHEN jsonb_typeof(" + value + ") = 'array' THEN " + value + op + index + "::int ELSE " + value + op +
           name + " END)";
}

}  // namespace

const char* RecordSql::write() {
    return "SELECT records_write($1, $2::bigint, $3::text[], $4::integer, $5::boolean, $6::jsonb, $7::text)";
}

const char* RecordSql::remove() { return "SELECT records_remove($1, $2::bigint, $3::text[], $4::integer, $5::text)"; }

std::string RecordSql::read(const std::string& node, const RecordQuery& query, std::vector<std::string>& values) {
    if (query.filtered() || query.shallow) return composed(node, query, values);
    // A whole node's text depends only on where its values begin: made once a thread, its values
    // appended as composed() appends them.
    thread_local std::size_t begins = std::string::npos;
    thread_local std::string text;
    if (begins == values.size()) {
        const std::size_t slash = node.rfind('/');
        values.push_back(slash == std::string::npos ? std::string() : node.substr(0, slash));
        values.push_back(slash == std::string::npos ? node : node.substr(slash + 1));
        values.push_back(node + "/");
        values.push_back(node + "0");
        return text;
    }
    begins = values.size();
    text = composed(node, query, values);
    return text;
}

std::string RecordSql::composed(const std::string& node, const RecordQuery& query, std::vector<std::string>& values) {
    const std::size_t slash = node.rfind('/');
    const std::string parent = parameter(values, slash == std::string::npos ? std::string() : node.substr(0, slash));
    const std::string key = parameter(values, slash == std::string::npos ? node : node.substr(slash + 1));
    const std::string chosen = query.filtered() ? children(inner(parent, key), query, values)
                               : query.shallow  ? shallow(inner(parent, key))
                                                : subtree(node, inner(parent, key), values);
    // A query, and a shallow read, read the node's own values whole (the members of the record
    // holding them); a query ordering children by a child's value reads each child's record.
    const bool guarded = query.filtered() || query.shallow;
    return holder() + ", own AS (SELECT r.parent, r.key, r.fields, r.text_bytes FROM records r WHERE r.parent = " + parent +
           " AND r.key = " + key + "), above AS (" + above() + "), fits AS (" + fits(query, values) + "), chosen AS (" +
           chosen + "), found AS (" + found(query) + ") " + rows(guarded);
}

std::string RecordSql::fits(const RecordQuery& query, std::vector<std::string>& values) {
    // The record holding the node's own values: its own, or the deepest one above it (not
    // looked up without a bound on bytes).
    const std::string held = "CASE WHEN $6::bigint = 0 THEN 0 ELSE coalesce((SELECT text_bytes FROM own), "
                             "(SELECT (a.held).text_bytes FROM above a), 0) END";
    // Without a child to order by, the bound on records is named only for its type.
    if (!childRanked(query))
        return "SELECT ($6::bigint = 0 OR " + held + " <= $6::bigint) AS ok, NULL::text AS child, $7::int AS unused";
    // The node's records counted up to the bound (none read without one), their bytes beside.
    const std::string child = parameter(values, query.child);
    return "SELECT NOT c.many AND ($6::bigint = 0 OR c.bytes <= $6::bigint) AS ok, CASE WHEN c.many THEN " + child +
           "::text END AS child FROM (SELECT $7::int > 0 AND count(*) >= $7::int AS many, coalesce(sum(s.text_bytes), 0) + " +
           held + " AS bytes FROM (SELECT text_bytes FROM records WHERE parent = $3 LIMIT $7::int) s) c";
}

bool RecordSql::childRanked(const RecordQuery& query) {
    return query.order == RecordQuery::Order::Child && (query.start || query.end || query.equal || query.first || query.last);
}

std::string RecordSql::holder() {
    return "WITH holder AS (SELECT uid FROM session_holder($1, $2::bigint, $8::text) AS h (uid))";
}

std::string RecordSql::above() {
    // One level at a time from the node's parent up (each a lookup of the index's own, which the
    // planner keeps: an EXISTS it would join to the whole index), ending at the first that holds
    // a record, so that at most one row holds one. (Its slices keep a blank after their colons,
    // which pgbench would take for a variable's mark: the load benchmark runs the statements.)
    const auto at = [](const std::string& level, const std::string& depth) {
        return "(SELECT h FROM records h WHERE h.parent = array_to_string(" + level + "[1 : " + depth + " - 1], '/') AND "
               "h.key = " + level + "[" + depth + "])";
    };
    return "WITH RECURSIVE up (segments, d, held) AS (SELECT s.segments, cardinality(s.segments) - 1, " +
           at("s.segments", "(cardinality(s.segments) - 1)") + " FROM (SELECT string_to_array($3, '/') AS segments) s "
           "UNION ALL SELECT u.segments, u.d - 1, " + at("u.segments", "(u.d - 1)") +
           " FROM up u WHERE (u.held).parent IS NULL AND u.d > 1) SELECT u.segments, u.d, u.held FROM up u "
           "WHERE (u.held).parent IS NOT NULL";
}

std::string RecordSql::inner(const std::string& parent, const std::string& key) {
    // The record above the node is read once ("above"), and the value at the path inside its
    // fields (a list's elements at their indexes alone).
    return "SELECT " + parent + "::text COLLATE \"C\" AS parent, " + key +
           "::text COLLATE \"C\" AS key, v.value AS fields, octet_length(v.value::text)::bigint AS text_bytes FROM "
           "(SELECT records_at((a.held).fields, a.segments[a.d + 1:]) AS value FROM above a "
           "WHERE NOT EXISTS (SELECT 1 FROM own)) v WHERE v.value IS NOT NULL";
}

std::string RecordSql::subtree(const std::string& node, const std::string& inner, std::vector<std::string>& values) {
    // Below the node: parents equal to it or starting with it and "/" ("0" follows "/" in byte order).
    const std::string low = parameter(values, node + "/"), high = parameter(values, node + "0");
    // Three ranges of the index one after the other (no bitmap of them all first), so that the
    // cap ends the scan; then the value inside a record above, when the node has no record.
    const std::string select = "(SELECT r.parent, r.key, r.fields, r.text_bytes FROM records r WHERE ";
    return "(SELECT * FROM own) UNION ALL " + select + "r.parent = $3) UNION ALL " + select + "r.parent >= " + low +
           " AND r.parent < " + high + ") UNION ALL (" + inner + ") LIMIT $4::int";
}

std::string RecordSql::shallow(const std::string& inner) {
    const auto listed = [](const std::string& value) {
        return "(CASE WHEN jsonb_typeof(" + value + ") IN ('object', 'array') THEN (SELECT coalesce(jsonb_object_agg("
               "e.key, CASE WHEN jsonb_typeof(e.value) IN ('object', 'array') THEN 'true'::jsonb ELSE e.value END), "
               "'{}'::jsonb) FROM " + membersOf(value) + " e) ELSE " + value + " END)";
    };
    return "SELECT o.parent, o.key, o.fields, octet_length(o.fields::text)::bigint AS text_bytes FROM ((SELECT "
           "w.parent, w.key, " + listed("w.fields") + " AS fields FROM own w) UNION ALL (SELECT i.parent, i.key, " +
           listed("i.fields") + " FROM (" + inner + ") i)) o UNION ALL (SELECT r.parent, r.key, CASE WHEN "
           "r.scalar THEN r.fields ELSE 'true'::jsonb END, CASE WHEN r.scalar THEN r.text_bytes ELSE 4 END FROM records r "
           "WHERE r.parent = $3) LIMIT $4::int";
}

std::string RecordSql::children(const std::string& inner, const RecordQuery& query, std::vector<std::string>& values) {
    // The members of the node's own values (its record's fields, or the value inside a record
    // above), each with the value it is ordered by and that value's text.
    const std::string members = " FROM ((SELECT fields FROM own) UNION ALL (SELECT i.fields FROM (" + inner + ") i)) b, " +
                                membersOf("b.fields") + " e";
    if (query.order == RecordQuery::Order::Child) return byChild(members, query, values);
    return inKeyOrder(members, query, values);
}

std::string RecordSql::inKeyOrder(const std::string& members, const RecordQuery& query, std::vector<std::string>& values) {
    // The node's records below it that hold objects (or lists): by value they follow every
    // other value, in their keys' order. Either way they are read in their index's order
    // (keyRanges), at most the limit of them, and only where the bounds let one in (no bound of
    // a value takes an object but startAt). By value, the records holding scalars are read
    // beside, all of them (an index holds them alone), each ranked by its scalar.
    const bool byKey = query.order == RecordQuery::Order::Key;
    const std::size_t limit = query.first ? query.first : query.last;
    std::string records = "SELECT r.parent, r.key, r.fields, r.text_bytes, '{}'::jsonb AS value, NULL::text AS value_text "
                          "FROM records r WHERE r.parent = $3";
    std::string memberWhere = "true", scalars;
    if (byKey) {
        for (const auto& [bound, comparison] : {std::pair{&query.start, ">="}, {&query.end, "<="}, {&query.equal, "="}}) {
            if (*bound) memberWhere += " AND " + keyBound("k.key", **bound, comparison, values);
        }
    } else {
        records += query.end || query.equal ? " AND false" : " AND NOT r.scalar";
        scalars = " UNION ALL (SELECT r.parent, r.key, r.fields, r.text_bytes, r.fields, r.fields #>> '{}' FROM records r "
                  "WHERE r.parent = $3 AND r.scalar)";
    }
    const std::string ordered = limit ? " ORDER BY " + orderBy(keyOrder("r.key"), query.last) + " LIMIT least($4::int, " +
                                            parameter(values, std::to_string(limit)) + "::int)"
                                      : " LIMIT $4::int";
    const std::string kids = "(" + keyRanges(records, ordered, byKey ? &query : nullptr, values) + scalars +
                             " UNION ALL (SELECT $3::text COLLATE \"C\", e.key COLLATE \"C\", e.value, "
                             "octet_length(e.value::text)::bigint, e.value, (e.value #>> '{}')" + members + ")) k";
    std::string where = memberWhere;
    std::vector<std::string> order = keyOrder("k.key");
    if (!byKey) {
        const Terms terms = termsOf("k.value", "k.value_text");
        where += valueBounds(terms, query, values);
        order = ranked(terms, "k.key");
    }
    return limitedSelect(kids, where, order, query, values);
}

std::string RecordSql::byChild(const std::string& members, const RecordQuery& query, std::vector<std::string>& values) {
    // Each of the node's records below it, and each member, with the child's value and its
    // text: every record is read to order or filter them (within the guard of `fits`).
    std::string recordValue = "NULL::jsonb", recordText = "NULL::text", memberValue = "NULL::jsonb",
                memberText = "NULL::text";
    if (childRanked(query)) {
        // The child's name is a value only where the text uses it: a value bound to no
        // parameter is refused by the server. A child held as a record of its own is an object.
        const std::string field = parameter(values, query.child);
        const auto index = RecordText::integer(query.child);
        const std::string at = index && *index >= 0 ? parameter(values, query.child) : std::string();
        recordValue = "coalesce(" + childOf("r.fields", field, at, false) + ", CASE WHEN EXISTS (SELECT 1 FROM records c "
                      "WHERE c.parent = $3 || '/' || r.key AND c.key = " + field + ") THEN '{}'::jsonb END)";
        recordText = childOf("r.fields", field, at, true);
        memberValue = childOf("e.value", field, at, false);
        memberText = childOf("e.value", field, at, true);
    }
    const std::string kids =
        "(SELECT r.parent, r.key, r.fields, r.text_bytes, " + recordValue + " AS value, " + recordText +
        " AS value_text FROM records r WHERE r.parent = $3 UNION ALL SELECT $3::text COLLATE \"C\", e.key, e.value, "
        "octet_length(e.value::text)::bigint, " + memberValue + ", " + memberText + members + ") k";
    if (!childRanked(query)) return "SELECT k.parent, k.key, k.fields, k.text_bytes FROM " + kids + " LIMIT $4::int";
    const Terms terms = termsOf("k.value", "k.value_text");
    return limitedSelect(kids, "true" + valueBounds(terms, query, values),
                         ranked(terms, "k.key"), query, values);
}

std::string RecordSql::found(const RecordQuery& query) {
    std::string out = "SELECT c.parent, c.key, c.fields, c.text_bytes FROM chosen c";
    if (!query.filtered()) return out;
    if (query.first || query.last)
        // Within a limit, what lies below each chosen child: two ranges of the index each.
        return out + " UNION ALL SELECT d.parent, d.key, d.fields, d.text_bytes FROM chosen c CROSS JOIN LATERAL "
                     "((SELECT b.parent, b.key, b.fields, b.text_bytes FROM records b WHERE b.parent = $3 || '/' || c.key) "
                     "UNION ALL (SELECT b.parent, b.key, b.fields, b.text_bytes FROM records b WHERE b.parent >= $3 || '/' || "
                     "c.key || '/' AND b.parent < $3 || '/' || c.key || '0')) d";
    // One range of the index below the node (empty for flat records), joined to the chosen
    // children by the first segment below it.
    return out + " UNION ALL SELECT d.parent, d.key, d.fields, d.text_bytes FROM records d JOIN chosen c ON "
                 "split_part(substr(d.parent, length($3) + 2), '/', 1) = c.key "
                 "WHERE d.parent >= $3 || '/' AND d.parent < $3 || '0'";
}

std::string RecordSql::rows(bool guarded) {
    // The server reads $4 rows at most and counts the bytes so far by each record's answerSize;
    // past $5 it sends one row more, marked and without its fields, and nothing after it. The
    // text is made only when the whole read fits both caps (the sizes and the count of all its
    // rows come first): a read past them reads no record's fields at all. A guarded read that
    // `fits` refuses reads nothing and sends one marked row alone, without a parent, its key the
    // child to order by when the children are too many to order.
    const std::string guard = guarded ? " WHERE (SELECT ok FROM fits)" : "";
    return "SELECT true, NULL, NULL, NULL, false, NULL::numeric FROM holder " +
           std::string(guarded ? "UNION ALL SELECT false, NULL, child, NULL, true, NULL::numeric FROM fits WHERE NOT ok " : "") +
           "UNION ALL SELECT false, s.parent, s.key, CASE WHEN s.whole <= $5::bigint AND s.count < $4::int "
           "THEN s.fields::text END, s.total > $5::bigint, CASE WHEN s.count < $4::int THEN s.whole END "
           "FROM (SELECT f.parent, f.key, f.fields, f.size, "
           "sum(f.size) OVER (ROWS UNBOUNDED PRECEDING) AS total, sum(f.size) OVER () AS whole, "
           "count(*) OVER () AS count FROM (SELECT parent, key, fields, " +
           answerSize() + " AS size FROM (SELECT parent, key, fields, text_bytes FROM found" + guard + " LIMIT $4::int) l) f, holder) s "
           "WHERE s.total - s.size <= $5::bigint";
}

std::string RecordSql::answerSize() {
    // Escaped in the answer: a quotation mark or a backslash takes two bytes (no key holds a
    // control character).
    return "(text_bytes + octet_length(key) + (octet_length(key) - octet_length(replace(replace(key, '\"', ''), '\\', '')))"
           " + 8)";
}

}  // namespace cloudbridge::service
