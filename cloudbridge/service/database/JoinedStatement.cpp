/*
 * Turns a SELECT into one that runs over arrays of parameter values, writes those arrays and deals
 * the joined rows back into one result per run. `textOf` copies the statement, stepping over
 * quoted text and comments whole, and replaces only its parameters; `arrayOf` puts the kth run's
 * value at the kth place; `split` reads that place back from the first column. They share no
 * state, so the order of the values and the ordinal's place as first column must stay the same in
 * all three.
 */
#include "cloudbridge/service/database/JoinedStatement.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstdlib>

namespace cloudbridge::service {

namespace {

/// The names the joined text gives the arrays' row and the statement's run.
constexpr const char* Values = "joined_values";
constexpr const char* Run = "joined_run";

// Bytes from 0x80 up count, so that a letter of several UTF-8 bytes does not end a name; the casts
// matter, as isalnum is undefined for a negative char.
bool nameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

/// Past the quoted text that begins at `at` with `quote` (a doubled quote is one inside it;
/// with `escapes`, as in E'…', a backslash takes the next character).
std::size_t pastQuote(const std::string& sql, std::size_t at, char quote, bool escapes) {
    for (std::size_t i = at + 1; i < sql.size(); ++i) {
        if (escapes && sql[i] == '\\') {
            ++i;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) ++i;
            else return i + 1;
        }
    }
    // Quoted text that is never closed reaches to the end, so the caller still moves forward and
    // copies the rest as it is.
    return sql.size();
}

/// Past the comment that begins at `at` ("--" to the line's end, "/*" to its "*/", nested).
std::size_t pastComment(const std::string& sql, std::size_t at) {
    if (sql[at] == '-') {
        const std::size_t end = sql.find('\n', at);
        return end == std::string::npos ? sql.size() : end + 1;
    }
    int depth = 0;
    for (std::size_t i = at; i + 1 < sql.size(); ++i) {
        if (sql[i] == '/' && sql[i + 1] == '*') {
            ++depth;
            ++i;
        } else if (sql[i] == '*' && sql[i + 1] == '/') {
            ++i;
            if (--depth == 0) return i + 1;
        }
    }
    return sql.size();
}

/// Past the dollar-quoted text that begins at `at` ("$$…$$", "$tag$…$tag$"); `at` itself when
/// no such quote begins there.
std::size_t pastDollarQuote(const std::string& sql, std::size_t at) {
    std::size_t tagEnd = at + 1;
    while (tagEnd < sql.size() && sql[tagEnd] != '$' && nameCharacter(sql[tagEnd])) ++tagEnd;
    // A digit after the $ means a parameter such as $1, not a tag. The length is checked first, so
    // that sql[at + 1] exists when it is read.
    if (tagEnd >= sql.size() || sql[tagEnd] != '$' || std::isdigit(static_cast<unsigned char>(sql[at + 1]))) return at;
    const std::string tag = sql.substr(at, tagEnd - at + 1);
    const std::size_t end = sql.find(tag, tagEnd + 1);
    return end == std::string::npos ? sql.size() : end + tag.size();
}

/// Where quoted text or a comment that begins at `at` ends; `at` when none begins there.
std::size_t pastUntouched(const std::string& sql, std::size_t at) {
    const char c = sql[at];
    const char next = at + 1 < sql.size() ? sql[at + 1] : '\0';
    const bool word = at > 0 && nameCharacter(sql[at - 1]);
    if (c == '\'') {
        // The E counts only when it stands alone: in a name that merely ends in e, it is no escape
        // prefix and a backslash is an ordinary character.
        const bool escapes = at > 0 && (sql[at - 1] == 'E' || sql[at - 1] == 'e') && !(at > 1 && nameCharacter(sql[at - 2]));
        return pastQuote(sql, at, c, escapes);
    }
    if (c == '"') return pastQuote(sql, at, c, false);
    if ((c == '-' && next == '-') || (c == '/' && next == '*')) return pastComment(sql, at);
    if (c == '$' && !word) return pastDollarQuote(sql, at);
    return at;
}

}  // namespace

std::string JoinedStatement::textOf(const std::string& sql, std::size_t parameters) {
    std::string inner;
    inner.reserve(sql.size() + sql.size() / 4);
    for (std::size_t at = 0; at < sql.size();) {
        if (const std::size_t past = pastUntouched(sql, at); past != at) {
            inner.append(sql, at, past - at);
            at = past;
            continue;
        }
        // All the digits are taken at once, so $12 becomes v12 and not v1 followed by a 2. A $
        // within a name (a$1) takes none, and a number beyond `parameters` is copied unchanged.
        std::size_t end = at + 1;
        const bool word = at > 0 && nameCharacter(sql[at - 1]);
        while (sql[at] == '$' && !word && end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end]))) ++end;
        const std::size_t number = end > at + 1 ? std::strtoull(sql.c_str() + at + 1, nullptr, 10) : 0;
        if (number >= 1 && number <= parameters) inner.append(Values).append(".v").append(sql, at + 1, end - at - 1);
        else inner.append(sql, at, end - at);
        at = end;
    }
    std::string arrays, columns;
    for (std::size_t k = 1; k <= parameters; ++k) {
        const std::string n = std::to_string(k);
        arrays.append(k > 1 ? ", $" : "$").append(n).append("::text[]");
        columns.append(k > 1 ? ", v" : "v").append(n);
    }
    if (parameters == 0) arrays = "ARRAY[]::text[]", columns = "unused";
    std::string text = "SELECT ";
    // For two parameters: SELECT joined_values.i, joined_run.* FROM unnest($1::text[], $2::text[])
    // WITH ORDINALITY AS joined_values (v1, v2, i) CROSS JOIN LATERAL (the statement) joined_run.
    // LATERAL is what lets the statement inside refer to v1 and v2.
    text.append(Values).append(".i, ").append(Run).append(".* FROM unnest(").append(arrays);
    text.append(") WITH ORDINALITY AS ").append(Values).append(" (").append(columns).append(", i) CROSS JOIN LATERAL (");
    return text.append(inner).append(") ").append(Run);
}

std::string JoinedStatement::arrayOf(const std::vector<const std::string*>& values) {
    std::size_t size = 2;
    // Two quotes and a comma for each value, whose pointer must not be null; escapes may still
    // make the text grow past this.
    for (const std::string* value : values) size += value->size() + 3;
    std::string array;
    array.reserve(size);
    array += '{';
    for (const std::string* value : values) {
        if (array.size() > 1) array += ',';
        array += '"';
        // The runs between marks whole, each mark escaped, in one pass over the value.
        const char* run = value->data();
        const char* const end = run + value->size();
        for (const char* at = run; at != end; ++at) {
            if (*at != '"' && *at != '\\') continue;
            array.append(run, at).append(1, '\\');
            // The next run starts at the mark itself, which is so copied after its backslash: a"b
            // becomes "a\"b".
            run = at;
        }
        array.append(run, end);
        array += '"';
    }
    return array += '}';
}

std::vector<Connection::Result> JoinedStatement::split(const pg_result* joined, std::size_t runs) {
    const int fields = PQnfields(joined) - 1;
    if (fields < 0 || PQresultStatus(joined) != PGRES_TUPLES_OK) return {};
    std::vector<PGresAttDesc> columns(static_cast<std::size_t>(fields));
    for (int field = 0; field < fields; ++field)
        columns[static_cast<std::size_t>(field)] = PGresAttDesc{PQfname(joined, field + 1), PQftable(joined, field + 1),
                                                                PQftablecol(joined, field + 1), PQfformat(joined, field + 1),
                                                                PQftype(joined, field + 1), PQfsize(joined, field + 1),
                                                                PQfmod(joined, field + 1)};
    std::vector<Connection::Result> results;
    std::vector<int> counts(runs, 0);
    results.reserve(runs);
    // Each run gets its result with the columns set before any row is dealt, so a run that matched
    // nothing still answers with zero rows.
    for (std::size_t run = 0; run < runs; ++run) {
        results.emplace_back(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK), &PQclear);
        if (!results.back() || (fields > 0 && !PQsetResultAttrs(results.back().get(), fields, columns.data()))) return {};
    }
    for (int row = 0; row < PQntuples(joined); ++row) {
        const std::size_t run = std::strtoull(PQgetvalue(joined, row, 0), nullptr, 10);
        // Text that is no number reads as 0 and is refused here too, before it can index
        // `results`.
        if (run < 1 || run > runs) return {};
        pg_result* into = results[run - 1].get();
        for (int field = 0; field < fields; ++field) {
            const bool null = PQgetisnull(joined, row, field + 1);
            // Writing at the row equal to the result's current count appends a row, so each run's
            // count must advance only after all its fields are set.
            if (!PQsetvalue(into, counts[run - 1], field, null ? nullptr : PQgetvalue(joined, row, field + 1),
                            null ? -1 : PQgetlength(joined, row, field + 1)))
                return {};
        }
        ++counts[run - 1];
    }
    return results;
}

}  // namespace cloudbridge::service
