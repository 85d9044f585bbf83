// A database read without a database: its query as the REST form gives it, the compact text of
// the stored fields, and the answer put together from the records read.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/RecordNumbers.h"
#include "cloudbridge/service/records/RecordQuery.h"
#include "cloudbridge/service/records/RecordSql.h"
#include "cloudbridge/service/records/RecordText.h"
#include "cloudbridge/service/records/RecordTree.h"
#include "cloudbridge/service/records/RecordWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace cloudbridge::service {
namespace {

TEST(RecordQueryTest, TakesTheImplementedParametersAndRefusesTheRest) {
    auto query = RecordQuery::parse({{"auth", "t"}, {"orderBy", "\"verse\""}, {"startAt", "10"}, {"endAt", "\"20\""},
                                     {"limitToFirst", "2"}});
    ASSERT_TRUE(std::holds_alternative<RecordQuery>(query)) << std::get<std::string>(query);
    const auto& q = std::get<RecordQuery>(query);
    EXPECT_EQ(q.order, RecordQuery::Order::Child);
    EXPECT_EQ(q.child, "verse");
    EXPECT_EQ(q.start->rank, 3);
    EXPECT_EQ(q.start->value, "10");
    EXPECT_EQ(q.end->rank, 4);
    EXPECT_EQ(q.end->value, "20");
    EXPECT_EQ(q.first, 2u);
    EXPECT_FALSE(std::get<RecordQuery>(RecordQuery::parse({{"auth", "t"}})).filtered());
    EXPECT_EQ(std::get<RecordQuery>(RecordQuery::parse({{"orderBy", "\"$key\""}, {"equalTo", "\"k\""}})).order,
              RecordQuery::Order::Key);
    EXPECT_EQ(std::get<RecordQuery>(RecordQuery::parse({{"orderBy", "\"$value\""}, {"startAt", "true"}})).order,
              RecordQuery::Order::Value);
    EXPECT_TRUE(std::get<RecordQuery>(RecordQuery::parse({{"shallow", "true"}})).shallow);

    for (const std::map<std::string, std::string>& refused :
         {std::map<std::string, std::string>{{"print", "pretty"}}, {{"shallow", "yes"}}, {{"orderBy", "verse"}},
          {{"shallow", "true"}, {"orderBy", "\"$key\""}}, {{"shallow", "true"}, {"limitToFirst", "1"}},
          {{"orderBy", "\"$priority\""}}, {{"orderBy", "\"a/b\""}}, {{"orderBy", "\"a.b\""}}, {{"orderBy", "\"\""}},
          {{"startAt", "\"a\""}}, {{"limitToFirst", "1"}},
          {{"orderBy", "\"v\""}, {"limitToFirst", "1"}, {"limitToLast", "1"}},
          {{"orderBy", "\"v\""}, {"limitToFirst", "0"}}, {{"orderBy", "\"v\""}, {"limitToFirst", "x"}},
          {{"orderBy", "\"v\""}, {"equalTo", "1"}, {"startAt", "1"}}, {{"orderBy", "\"v\""}, {"startAt", "{}"}},
          {{"orderBy", "\"$key\""}, {"startAt", "1"}}})
        EXPECT_TRUE(std::holds_alternative<std::string>(RecordQuery::parse(refused))) << refused.begin()->first;
    // Numbers are doubles: an integer beyond 64 bits, as a read gives one, bounds as its double.
    const auto huge = RecordQuery::parse({{"orderBy", "\"v\""}, {"equalTo", "100000000000000000000"}});
    ASSERT_TRUE(std::holds_alternative<RecordQuery>(huge));
    EXPECT_EQ(std::get<RecordQuery>(huge).equal->value, "1e+20");
}

TEST(RecordWriteTest, APatchsKeysArePathsOfKeysThatMayNotLieOneBelowAnother) {
    const std::string node = "authenticated-users/u1/n";
    const struct {
        const char* body;
        const char* refusal;  // a part of the refusal's text, or none
    } patches[] = {
        {R"({"a/b":1,"a/c":{"d":2},"ab":3,"a-b":4,"b":{"c":{}}})", nullptr},  // neighbours, not one below another
        {R"({"a":1,"a/b":2})", "may not lie one below another"},
        {R"({"a/b/c":1,"a/b":{}})", "may not lie one below another"},
        {R"({"a//b":1})", "keys are UTF-8"}, {R"({"/a":1})", "keys are UTF-8"}, {R"({"a/":1})", "keys are UTF-8"},
        {R"({"":1})", "keys are UTF-8"}, {R"({"a/b.c":1})", "keys are UTF-8"}, {R"({"a":{"b/c":1}})", "keys are UTF-8"},
        {R"({"a":[{"$b":1}]})", "keys are UTF-8"},
        // The levels of the node (3) and of the path count with those of the value: 32 at most.
        {R"({"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/a/b/c":1})", nullptr},
        {R"({"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/a/b/c/d":1})", "32 levels"},
        {R"({"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/a/b":{"c":1}})", nullptr},
        {R"({"a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/a/b":{"c":{"d":1}}})", "32 levels"},
    };
    for (const auto& patch : patches) {
        auto value = JsonDocument::read(patch.body);
        ASSERT_TRUE(value) << patch.body;
        const auto write = RecordWrite::patch(node, *value);
        if (!patch.refusal) {
            EXPECT_TRUE(std::holds_alternative<RecordWrite>(write)) << patch.body << ": " << std::get<std::string>(write);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::string>(write)) << patch.body;
        EXPECT_NE(std::get<std::string>(write).find(patch.refusal), std::string::npos) << std::get<std::string>(write);
    }
    // A PUT's keys are keys, none a path.
    for (const char* body : {R"({"a/b":1})", R"({"a":{"#":1}})", R"({"a.b":1})"})
        EXPECT_TRUE(std::holds_alternative<std::string>(RecordWrite::put(node, *JsonDocument::read(body)))) << body;
    const auto put = RecordWrite::put("apps/x/users/u1/a \"{,}\\", platform::Value(platform::ValueDictionary{}));
    ASSERT_TRUE(std::holds_alternative<RecordWrite>(put));
    EXPECT_EQ(std::get<RecordWrite>(put).root(), "4") << "the levels held as records begin at the owned node";
    EXPECT_EQ(std::get<RecordWrite>(put).segments(), R"({"apps","x","users","u1","a \"{,}\\"})")
        << "each segment quoted in the array, whatever it holds";
}

TEST(RecordNumbersTest, ANumberIsTheDoubleItDenotesInARecordAndInABound) {
    const struct {
        const char* written;
        const char* kept;
    } cases[] = {
        {"9007199254740992", "9007199254740992"},      // 2^53: exact
        {"9007199254740993", "9007199254740992.0"},    // past it: the double nearest
        {"-9007199254740993", "-9007199254740992.0"},
        {"9223372036854775807", "9223372036854775808.0"},
        {"100000000000000000000", "1e+20"},
        {"-0", "0"},
        {"-0.0", "0.0"},
        {"0.1", "0.1"},
        {"5", "5"},
    };
    for (const auto& one : cases) {
        const std::string record = std::string(R"({"a":[{"n":)") + one.written + "}],\"b\":" + one.written + "}";
        auto read = JsonDocument::read(record);
        ASSERT_TRUE(read) << one.written;
        EXPECT_EQ(JsonDocument::write(RecordNumbers::doubles(*read)),
                  std::string(R"({"a":[{"n":)") + one.kept + "}],\"b\":" + one.kept + "}")
            << one.written;
        const auto query = RecordQuery::parse({{"orderBy", "\"n\""}, {"equalTo", one.written}});
        ASSERT_TRUE(std::holds_alternative<RecordQuery>(query)) << one.written;
        EXPECT_EQ(std::get<RecordQuery>(query).equal->value, one.kept) << "bounds as it is kept: " << one.written;
    }
}

TEST(RecordTextTest, AKeyIsAnIntegerInItsCanonicalTextOf32Bits) {
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0}, {"12", 12}, {"-3", -3}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999", std::nullopt}, {"007", std::nullopt},
        {"-0", std::nullopt}, {"+1", std::nullopt}, {"1e3", std::nullopt}, {"12a", std::nullopt}, {"-", std::nullopt},
        {"", std::nullopt}, {" 1", std::nullopt}};
    for (const auto& [key, integer] : cases) EXPECT_EQ(RecordText::integer(key), integer) << key;
}

TEST(RecordTextTest, AnswersCompactTextWithObjectsOfIndexesAsListsWhereMoreThanHalfArePresent) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": 1, "b": [1, 2], "c": {"d": "x, y: z"}})", R"({"a":1,"b":[1,2],"c":{"d":"x, y: z"}})"},
        {R"({"q": "say \", then: go", "r": "\\", "s": 2})", R"({"q":"say \", then: go","r":"\\","s":2})"},
        {R"({"0": 1, "2": 3})", "[1,null,3]"},
        {R"({"0": 1, "2": 3, "4": 5})", "[1,null,3,null,5]"},
        {R"({"2": 1})", R"({"2":1})"},
        {R"({"1": 1})", R"({"1":1})"},
        {R"({"0": 1, "3": 4})", R"({"0":1,"3":4})"},
        {R"({"-1": 1, "0": 2})", R"({"-1":1,"0":2})"},
        {R"({"0": 1, "01": 2})", R"({"0":1,"01":2})"},
        {R"({"0": 1, "x": 2})", R"({"0":1,"x":2})"},
        {R"({"0": null, "1": 2})", R"({"0":null,"1":2})"},
        {R"([[1, 2], {"0": {"1": [{"0": "x"}]}}, [], {}])", R"([[1,2],[{"1":[["x"]]}],[],{}])"},
        {R"({"9": 1, "10": 2, "0": 3, "1": 4, "2": 5, "3": 6, "4": 7, "5": 8, "6": 9, "7": 0})",
         "[3,4,5,6,7,8,9,0,null,1,2]"},
        {R"("{\"0\": 1}")", R"("{\"0\": 1}")"},
        {"5", "5"}, {"null", "null"}, {"{}", "{}"}, {"[]", "[]"}};
    for (const auto& [stored, answered] : cases) EXPECT_EQ(RecordText::answered(stored), answered) << stored;
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(RecordText::answered(deep), deep) << "text deeper than any write makes, without a stack as deep";
}

TEST(RecordTreeTest, NestsTheRecordsBelowANodeUnderItsValue) {
    using Rows = RecordStore::Rows;
    EXPECT_EQ(RecordTree(Rows{}).json(), "null");
    EXPECT_EQ(RecordTree(Rows{{"", R"({"x": 1})"}}).json(), R"({"x":1})") << "a record's own path, compact";
    EXPECT_EQ(RecordTree(Rows{{"a", R"({"x":1})"}, {"b", R"({"y": [1, 2]})"}}).json(), R"({"a":{"x":1},"b":{"y":[1,2]}})");
    // The database's own text of fields: keys by their length, then their bytes.
    EXPECT_EQ(RecordTree(Rows{{"", R"({"c": "field", "x": 1, "bb": {"f": [1, {"g": ", "}]}})"}, {"c", R"({"y":2})"},
                              {"d/e", R"({"z":3})"}, {"aaa", "{}"}}).json(),
              R"({"c":{"y":2},"d":{"e":{"z":3}},"x":1,"bb":{"f":[1,{"g":", "}]},"aaa":{}})")
        << "fields beside the records below, in the database's order of keys; a record's key wins over a field";
    EXPECT_EQ(RecordTree(Rows{{"", R"({"t": "\b\f\n\u0001\"}"})"}, {"c", "{}"}}).json(), R"({"c":{},"t":"\b\f\n\u0001\"}"})")
        << "fields written beside the records below as the database escapes them, never longer";
    EXPECT_EQ(RecordTree(Rows{{"", R"({"n": 100000000000000000000, "r": 1.50, "long": [1, 2]})"}, {"k", "{}"}}).json(),
              R"({"k":{},"n":100000000000000000000,"r":1.50,"long":[1,2]})")
        << "numbers beside the records below as the database wrote them";
    EXPECT_EQ(RecordTree(Rows{{"", "5"}}).json(), "5") << "a value inside a record, read at its own path";
    EXPECT_EQ(RecordTree(Rows{{"", R"({"1": {"0": 2}})"}, {"0", "5"}, {"3", R"({"a": [1]})"}}).json(), R"([5,[2],null,{"a":[1]}])")
        << "fields and records of index keys as a list";
    EXPECT_EQ(RecordTree(Rows{{"", R"({"x": 1})"}, {"0", "5"}}).json(), R"({"0":5,"x":1})");
    EXPECT_EQ(RecordTree(Rows{{"2", "5"}, {"3", "6"}}).json(), R"({"2":5,"3":6})") << "half of the indexes";
    EXPECT_EQ(RecordTree(Rows{{"", R"({"\"q": 1, "b\\": 2})"}, {"\"p", "{}"}}).json(), R"({"\"p":{},"\"q":1,"b\\":2})")
        << "keys escaped, ordered by what they are";
}

TEST(RecordSqlTest, AWholeNodesReadIsTheSameWhetherItsTextIsMadeAnewOrRemembered) {
    // A thread of its own makes each text anew; this one remembers the first it makes.
    const auto fresh = [](const std::string& node, const RecordQuery& query, std::size_t begins) {
        std::pair<std::string, std::vector<std::string>> made{std::string(), std::vector<std::string>(begins, "v")};
        std::thread([&] { made.first = RecordSql::read(node, query, made.second); }).join();
        return made;
    };
    const RecordQuery whole = std::get<RecordQuery>(RecordQuery::parse({{"auth", "t"}}));
    RecordQuery shallow = whole;
    shallow.shallow = true;
    const RecordQuery byKey = std::get<RecordQuery>(RecordQuery::parse({{"orderBy", "\"$key\""}, {"limitToFirst", "2"}}));
    struct Case {
        const char* what;
        std::string node;
        RecordQuery query;
        std::size_t begins;
    };
    const Case cases[] = {
        {"a first node", "apps/a/notes", whole, RecordSql::Values},
        {"another, deeper", "apps/b/notes/n1/x", whole, RecordSql::Values},
        {"one segment", "top", whole, RecordSql::Values},
        {"values that begin elsewhere", "apps/c", whole, 3},
        {"where they began before", "apps/d/e", whole, RecordSql::Values},
        {"a shallow read", "apps/e", shallow, RecordSql::Values},
        {"a query", "apps/f", byKey, RecordSql::Values},
        {"a whole node after them", "apps/g/h", whole, RecordSql::Values},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values(c.begins, "v");
        const std::string text = RecordSql::read(c.node, c.query, values);
        const auto expected = fresh(c.node, c.query, c.begins);
        EXPECT_EQ(text, expected.first) << c.what;
        EXPECT_EQ(values, expected.second) << c.what;
    }
}

}  // namespace
}  // namespace cloudbridge::service
