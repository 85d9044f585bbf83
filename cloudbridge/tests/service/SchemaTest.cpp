// The schema over databases that earlier versions left at each of its steps, against the
// PostgreSQL of the test fixture: each ends as a fresh database does.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/program/Schema.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

/// What a database's schema holds, a line each in their order: its functions as the server
/// writes them out, its indexes, constraints (and whether they were checked), triggers and columns.
constexpr const char* ShapeSql = R"sql(
SELECT line FROM (
  SELECT 'function ' || pg_get_functiondef(p.oid) AS line FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace
  UNION ALL SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname = 'public'
  UNION ALL SELECT 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) ||
                   CASE WHEN convalidated THEN '' ELSE ' (not checked)' END
              FROM pg_constraint WHERE connamespace = 'public'::regnamespace
  UNION ALL SELECT 'trigger ' || pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal
  UNION ALL SELECT 'column ' || table_name || '.' || column_name || ' ' || ordinal_position || ' ' || data_type || ' ' ||
                   is_nullable || ' ' || coalesce(column_default, '') || ' ' || coalesce(collation_name, '')
              FROM information_schema.columns WHERE table_schema = 'public') s
ORDER BY line COLLATE "C")sql";

std::vector<std::string> lines(Connection& connection, const char* sql) {
    auto result = connection.run(sql, {});
    std::vector<std::string> out;
    for (int row = 0; row < PQntuples(result.get()); ++row) out.emplace_back(PQgetvalue(result.get(), row, 0));
    return out;
}

/// The lines of `one` that `other` lacks.
std::string missing(const std::vector<std::string>& one, const std::vector<std::string>& other) {
    std::vector<std::string> gone;
    std::set_difference(one.begin(), one.end(), other.begin(), other.end(), std::back_inserter(gone));
    std::string text;
    for (const auto& line : gone) text += line + "\n";
    return text;
}

/// A function of the name, arguments and result given as an earlier version might have left it:
/// another body, other settings.
std::string stale(const std::string& name, const std::string& arguments, const std::string& result) {
    return "CREATE OR REPLACE FUNCTION " + name + "(" + arguments + ") RETURNS " + result +
           " LANGUAGE plpgsql SET work_mem = '64kB' AS $$BEGIN RAISE EXCEPTION 'an earlier version''s'; END $$;";
}

TEST(SchemaTest, ADatabaseAtAnyEarlierStepUpgradesToTheFunctionsIndexesAndTablesOfAFreshOne) {
    const ScratchDatabase fresh("schema_fresh");
    std::vector<std::string> shape, functions;
    int count = 0;
    {
        Connection connection(fresh.conninfo());
        Schema::ensure(connection);
        shape = lines(connection, ShapeSql);
        count = std::atoi(lines(connection, "SELECT max(version)::text FROM schema_migrations").at(0).c_str());
        // Every function of the records and the events as some earlier version made it, under its name.
        for (const auto& line : lines(connection, "SELECT format('%s|%s|%s', proname, pg_get_function_arguments(oid), "
                                                  "pg_get_function_result(oid)) FROM pg_proc "
                                                  "WHERE pronamespace = 'public'::regnamespace AND proname ~ '^(records|events?)_'")) {
            const auto first = line.find('|'), second = line.rfind('|');
            functions.push_back(stale(line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)));
        }
    }
    ASSERT_GT(count, 1);
    ASSERT_FALSE(functions.empty());
    // Functions that earlier versions made and nothing runs now (the one tree's, from its step on).
    const std::string retired = stale("records_clear", "segments text[], itself boolean", "void") +
                                stale("records_placed", "held jsonb, path text[], value jsonb", "jsonb");
    constexpr int OneTree = 13;

    const ScratchDatabase earlier("schema_earlier");
    for (int step = 1; step <= count; ++step) {
        Connection connection(earlier.conninfo());
        connection.execute("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
        Schema::ensure(connection, {}, step);
        for (const auto& function : functions) connection.execute(function.c_str());
        if (step >= OneTree) connection.execute(retired.c_str());
        Schema::ensure(connection);
        const auto upgraded = lines(connection, ShapeSql);
        EXPECT_EQ(missing(shape, upgraded), "") << "what a database upgraded from step " << step << " lacks";
        EXPECT_EQ(missing(upgraded, shape), "") << "what a database upgraded from step " << step << " holds besides";
    }
}

}  // namespace
}  // namespace cloudbridge::service
