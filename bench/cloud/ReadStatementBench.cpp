// The loop's per-read cost of a record read's statement: its text and values for a whole node,
// and the arrays of values that reads joined into one statement send (8 and 32 reads, each of
// a node's path and an account's id). Its goal: far below the 130 us the service spends on a
// read in all, as neither waits on anything.
#include "cloudbridge/service/database/JoinedStatement.h"
#include "cloudbridge/service/records/RecordQuery.h"
#include "cloudbridge/service/records/RecordSql.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using cloudbridge::service::JoinedStatement;
using cloudbridge::service::RecordQuery;
using cloudbridge::service::RecordSql;

void BM_WholeNodeReadStatement(benchmark::State& state) {
    const RecordQuery whole = std::get<RecordQuery>(RecordQuery::parse({{"auth", "t"}}));
    const std::string node = "authenticated-users/QYHJNluktrJfrhsnXJjKLCLH8HbP/apps/org-example-reader/annotations/a1";
    for (auto _ : state) {
        std::vector<std::string> values(RecordSql::Values);
        benchmark::DoNotOptimize(RecordSql::read(node, whole, values));
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_WholeNodeReadStatement);

void BM_JoinedArrayOfValues(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int n = 0; n < state.range(0); ++n)
        texts.push_back(std::string("authenticated-users/user-").append(std::to_string(n)).append("/apps/reader/annotations/a1"));
    std::vector<const std::string*> values;
    for (const std::string& text : texts) values.push_back(&text);
    for (auto _ : state) benchmark::DoNotOptimize(JoinedStatement::arrayOf(values));
}
BENCHMARK(BM_JoinedArrayOfValues)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
