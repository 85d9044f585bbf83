#include "cloudbridge/service/RecordSql.h"

namespace cloudbridge::service {

namespace {

std::string parameter(std::vector<std::string>& values, std::string value) {
    values.push_back(std::move(value));
    return std::string("$") + std::to_string(values.size());
}

/// The rank of a child's value in the database's order (a missing child or null first, then
/// false, true, numbers, texts, objects), and its value as a number or a text.
struct ChildTerms {
    std::string rank, number, text;
};

ChildTerms childTerms(const std::string& field) {
    const std::string value = "(r.fields -> " + field + ")";
    return {"(CASE jsonb_typeof" + value + " WHEN 'boolean' THEN CASE WHEN " + value +
                " = 'true'::jsonb THEN 2 ELSE 1 END WHEN 'number' THEN 3 WHEN 'string' THEN 4 "
                "WHEN 'object' THEN 5 WHEN 'array' THEN 5 ELSE 0 END)",
            "(CASE WHEN jsonb_typeof" + value + " = 'number' THEN (r.fields ->> " + field + ")::numeric END)",
            "((CASE WHEN jsonb_typeof" + value + " = 'string' THEN r.fields ->> " + field + " END) COLLATE \"C\")"};
}

/// A bound on a child's value: `comparison` is ">=", "<=" or "=".
std::string childBound(const ChildTerms& terms, const RecordQuery::Bound& bound, const char* comparison,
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

/// Both bounds numbers or both texts: only values of that kind lie between them.
std::string sameKindRange(const std::string& field, const RecordQuery::Bound& start, const RecordQuery::Bound& end,
                          std::vector<std::string>& values) {
    const bool number = start.rank == 3;
    const std::string value = number ? "((r.fields ->> " + field + ")::numeric)"
                                     : "((r.fields ->> " + field + ") COLLATE \"C\")";
    const auto bound = [&](const RecordQuery::Bound& b) {
        return number ? parameter(values, b.value) + "::numeric" : std::string("(") + parameter(values, b.value) + "::text COLLATE \"C\")";
    };
    const std::string low = bound(start), high = bound(end);
    return "(jsonb_typeof(r.fields -> " + field + ") = '" + (number ? "number" : "string") + "' AND " + value +
           " >= " + low + " AND " + value + " <= " + high + ")";
}

std::string keyBound(const RecordQuery::Bound& bound, const char* comparison, std::vector<std::string>& values) {
    return "(r.key " + std::string(comparison) + " (" + parameter(values, bound.value) + "::text COLLATE \"C\"))";
}

}  // namespace

std::string RecordSql::upsert(bool merge) {
    return std::string("INSERT INTO records (parent, key, fields, owner) "
                       "SELECT $1, $2, $3::jsonb, uid FROM accounts WHERE uid = $4 AND generation = $5::bigint "
                       "ON CONFLICT (parent, key) DO UPDATE SET fields = ") +
           (merge ? "records.fields || EXCLUDED.fields" : "EXCLUDED.fields") + " RETURNING $3::jsonb::text";
}

std::string RecordSql::read(const std::string& node, const RecordQuery& query, std::vector<std::string>& values) {
    return holder() + ", chosen AS (" + (query.filtered() ? children(query, values) : subtree(node, values)) +
           "), found AS (" + found(query.filtered()) + ") " + rows();
}

std::string RecordSql::holder() {
    return "WITH holder AS (SELECT uid FROM accounts WHERE uid = $1 AND generation = $2::bigint)";
}

std::string RecordSql::subtree(const std::string& node, std::vector<std::string>& values) {
    const std::size_t slash = node.rfind('/');
    const std::string parent = parameter(values, slash == std::string::npos ? std::string() : node.substr(0, slash));
    const std::string key = parameter(values, slash == std::string::npos ? node : node.substr(slash + 1));
    // Below the node: parents equal to it or starting with it and "/" ("0" follows "/" in byte order).
    const std::string low = parameter(values, node + "/"), high = parameter(values, node + "0");
    // Three ranges of the index one after the other (no bitmap of them all first), so that the
    // cap ends the scan.
    const std::string select = "(SELECT r.parent, r.key, r.fields, r.text_bytes FROM records r WHERE ";
    return select + "r.parent = " + parent + " AND r.key = " + key + ") UNION ALL " + select +
           "r.parent = $3) UNION ALL " + select + "r.parent >= " + low + " AND r.parent < " + high + ") LIMIT $4::int";
}

std::string RecordSql::children(const RecordQuery& query, std::vector<std::string>& values) {
    std::string where = "r.parent = $3";
    std::vector<std::string> order;
    const std::size_t limit = query.first ? query.first : query.last;
    if (query.order == RecordQuery::Order::Key) {
        if (query.start) where += " AND " + keyBound(*query.start, ">=", values);
        if (query.end) where += " AND " + keyBound(*query.end, "<=", values);
        if (query.equal) where += " AND " + keyBound(*query.equal, "=", values);
        order = {"r.key"};
    } else if (query.start || query.end || query.equal || limit) {
        // The child's name is a value only where the text uses it: a value bound to no
        // parameter is refused by the server.
        const std::string field = parameter(values, query.child);
        const ChildTerms terms = childTerms(field);
        if (query.start && query.end && query.start->rank == query.end->rank && query.start->rank >= 3) {
            where += " AND " + sameKindRange(field, *query.start, *query.end, values);  // the usual range
        } else {
            if (query.start) where += " AND " + childBound(terms, *query.start, ">=", values);
            if (query.end) where += " AND " + childBound(terms, *query.end, "<=", values);
        }
        if (query.equal) where += " AND " + childBound(terms, *query.equal, "=", values);
        order = {terms.rank, terms.number, terms.text, "r.key"};
    }
    if (!limit)  // the answer is an object, in no order: nothing to sort
        return "SELECT r.parent, r.key, r.fields, r.text_bytes FROM records r WHERE " + where + " LIMIT $4::int";
    std::string orderBy;
    for (const auto& term : order) orderBy += (orderBy.empty() ? "" : ", ") + term + (query.last ? " DESC" : "");
    return "SELECT r.parent, r.key, r.fields, r.text_bytes FROM records r WHERE " + where + " ORDER BY " + orderBy +
           " LIMIT least($4::int, " + parameter(values, std::to_string(limit)) + "::int)";
}

std::string RecordSql::found(bool children) {
    std::string out = "SELECT c.parent, c.key, c.fields, c.text_bytes FROM chosen c";
    if (children)
        // One range of the index below the node (empty for flat records), joined to the chosen
        // children by the first segment below it.
        out += " UNION ALL SELECT d.parent, d.key, d.fields, d.text_bytes FROM records d JOIN chosen c ON "
               "split_part(substr(d.parent, length($3) + 2), '/', 1) = c.key "
               "WHERE d.parent >= $3 || '/' AND d.parent < $3 || '0'";
    return out;
}

std::string RecordSql::rows() {
    // The server reads $4 rows at most and counts the bytes so far by each record's answerSize;
    // past $5 it sends one row more, marked and without its fields, and nothing after it. The
    // text is made only when the whole read fits both caps (the sizes and the count of all its
    // rows come first): a read past them reads no record's fields at all.
    return "SELECT true, NULL, NULL, NULL, false, NULL::numeric FROM holder "
           "UNION ALL SELECT false, s.parent, s.key, CASE WHEN s.whole <= $5::bigint AND s.count < $4::int "
           "THEN s.fields::text END, s.total > $5::bigint, CASE WHEN s.count < $4::int THEN s.whole END "
           "FROM (SELECT f.parent, f.key, f.fields, f.size, "
           "sum(f.size) OVER (ROWS UNBOUNDED PRECEDING) AS total, sum(f.size) OVER () AS whole, "
           "count(*) OVER () AS count FROM (SELECT parent, key, fields, " +
           answerSize() + " AS size FROM (SELECT parent, key, fields, text_bytes FROM found LIMIT $4::int) l) f, holder) s "
           "WHERE s.total - s.size <= $5::bigint";
}

std::string RecordSql::answerSize() {
    // Escaped in the answer: a quotation mark or a backslash takes two bytes (no segment holds a
    // control character).
    const auto escapes = [](const std::string& text) {
        return "(octet_length(" + text + ") - octet_length(replace(replace(" + text + ", '\"', ''), '\\', '')))";
    };
    const std::string below = "substr(parent, length($3) + 2)";
    // Each segment below the node written as "segment":{…}, — its text, quotes, colon, braces
    // and comma (a slash counted as well) — by the first of a run of records with one parent:
    // every segment is counted at least once whatever the rows' order, as the first record
    // holding it follows one of another parent.
    return "(text_bytes + octet_length(key) + " + escapes("key") + " + 8 + CASE WHEN length(parent) > length($3) "
           "AND parent IS DISTINCT FROM lag(parent) OVER () THEN octet_length(" + below + ") + " + escapes(below) +
           " + 6 * (1 + octet_length(" + below + ") - octet_length(replace(" + below + ", '/', ''))) ELSE 0 END)";
}

std::string RecordSql::compact(const char* jsonb) {
    std::string out;
    appendCompact(out, jsonb);
    return out;
}

void RecordSql::appendCompact(std::string& out, std::string_view jsonb) {
    const std::size_t start = out.size();
    bool inText = false, escaped = false;
    for (const char c : jsonb) {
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

}  // namespace cloudbridge::service
