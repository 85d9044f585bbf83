// The cloud service's own statements for a record's read and writes, with their values written
// in, for pgbench to run beside the service (bench/cloud/service-load.sh):
//   kav_cloud_statements read UID GENERATION NODE
//   kav_cloud_statements write UID GENERATION NODE FIELDS_JSON
//   kav_cloud_statements patch UID GENERATION NODE PATHS_JSON    (a PATCH of paths, nulls removing)
// A JSON of "-" is read from standard input (a PATCH of 20,000 keys is longer than one argument
// may be).
//   kav_cloud_statements range UID GENERATION NODE FIELD START END   (a ranged read of children)
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/front/ReadLane.h"
#include "cloudbridge/service/records/RecordQuery.h"
#include "cloudbridge/service/records/RecordSql.h"
#include "cloudbridge/service/records/RecordWrite.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace {

std::string literal(const std::string& value) {
    std::string out = "'";
    for (char c : value) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

/// The statement with $1, $2, … replaced by their values (the highest first, so that $1 does not
/// take the start of $10).
std::string withValues(std::string sql, const std::vector<std::string>& values) {
    for (std::size_t n = values.size(); n >= 1; --n) {
        std::string mark = "$";
        mark += std::to_string(n);
        for (std::size_t at = 0; (at = sql.find(mark, at)) != std::string::npos;) {
            sql.replace(at, mark.size(), literal(values[n - 1]));
            at += values[n - 1].size() + 2;
        }
    }
    return sql;
}

}  // namespace

int main(int argc, char** argv) {
    using cloudbridge::service::RecordSql;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "read" && argc == 5) || ((mode == "write" || mode == "patch") && argc == 6) ||
          (mode == "range" && argc == 8))) {
        std::fputs("usage: kav_cloud_statements read UID GENERATION NODE | write UID GENERATION NODE FIELDS_JSON |\n"
                   "       patch UID GENERATION NODE PATHS_JSON | range UID GENERATION NODE FIELD START END\n",
                   stderr);
        return 2;
    }
    const std::string uid = argv[2], generation = argv[3], node = argv[4];
    std::string sql;
    if (mode == "read" || mode == "range") {
        cloudbridge::service::RecordQuery query;
        if (mode == "range") {
            query.order = cloudbridge::service::RecordQuery::Order::Child;
            query.child = argv[5];
            query.start = cloudbridge::service::RecordQuery::Bound{4, argv[6]};
            query.end = cloudbridge::service::RecordQuery::Bound{4, argv[7]};
        }
        // The caps of a read the service's loop answers itself.
        using cloudbridge::service::ReadLane;
        std::vector<std::string> values(RecordSql::Values);
        values[RecordSql::Uid] = uid;
        values[RecordSql::Generation] = generation;
        values[RecordSql::Node] = node;
        values[RecordSql::RowCap] = std::to_string(ReadLane::LoopRows + 1);
        values[RecordSql::ByteCap] = std::to_string(ReadLane::LoopBytes);
        values[RecordSql::ScanRows] = std::to_string(ReadLane::LoopScan + 1);
        values[RecordSql::ScanBytes] = std::to_string(ReadLane::LoopScanBytes);
        sql = RecordSql::read(node, query, values);
        sql = withValues(sql, values);
    } else {
        // A PUT of the fields or a PATCH of the paths, planned as the service plans it.
        using cloudbridge::service::RecordWrite;
        const std::string text = std::string(argv[5]) == "-" ? std::string(std::istreambuf_iterator<char>(std::cin), {})
                                                             : std::string(argv[5]);
        const auto fields = cloudbridge::JsonDocument::read(text, nullptr, cloudbridge::JsonDocument::Nulls::Kept);
        const auto write = !fields || !fields->dictionary() ? std::variant<RecordWrite, std::string>("not an object")
                           : mode == "patch"                ? RecordWrite::patch(node, *fields)
                                                            : RecordWrite::put(node, *fields);
        if (const auto* why = std::get_if<std::string>(&write)) {
            std::fprintf(stderr, "kav_cloud_statements: the fields are refused: %s\n", why->c_str());
            return 2;
        }
        const auto& planned = std::get<RecordWrite>(write);
        // Under a token that names no session (as one made before tokens named theirs), as a read is.
        sql = planned.kind() == RecordWrite::Kind::Remove  // a PUT of no value
                  ? withValues(RecordSql::remove(), {uid, generation, planned.segments(), planned.root(), ""})
                  : withValues(RecordSql::write(), {uid, generation, planned.segments(), planned.root(),
                                                    planned.replaces(), planned.written(), ""});
    }
    std::printf("%s;\n", sql.c_str());
    return 0;
}
