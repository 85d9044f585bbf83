// The book of the place kept across starts: by its id while the index kept is the one written
// beside it, by the index alone where no id was kept or the index was written again without one.

#include "CollectionTestSupport.h"

#include "books/KeptBook.h"

namespace collectiontest {
namespace {

using KeptBookTest = CollectionFixture;

TEST_F(KeptBookTest, TheKeptIdNamesItsBookWhileItsIndexStandsAndAnIndexWrittenAloneIsReadAsItIs) {
    // A smaller publication's list, or the sample's after books were added before the one read.
    addLibBooks({u"FRT", u"GEN", u"RUT", u"JHN", u"REV"});
    auto bc = prepared();
    using app::KeptBook;
    using platform::Value;
    struct Case {
        const char* name;
        std::optional<Value> kept;
        std::optional<Value> number;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"the id wins over its index kept for another list", KeptBook::value(u"REV", 1), Value(std::int64_t{1}), 4},
        {"the id with no index kept", KeptBook::value(u"JHN", 70), std::nullopt, 3},
        {"an id the list lacks names no book", KeptBook::value(u"MAL", 2), Value(std::int64_t{2}), std::nullopt},
        {"an index written again without the id (an earlier version) is read", KeptBook::value(u"REV", 65),
         Value(std::int64_t{2}), 2},
        {"the earlier form: the index alone", std::nullopt, Value(std::int64_t{2}), 2},
        {"an empty id is none", KeptBook::value(u"", 1), Value(std::int64_t{1}), 1},
        {"a kept id that is no pair", Value(u"REV"), Value(std::int64_t{0}), 0},
        {"an index outside the list", std::nullopt, Value(std::int64_t{5}), std::nullopt},
        {"a negative index", std::nullopt, Value(std::int64_t{-1}), std::nullopt},
        {"an index beyond 32 bits", std::nullopt, Value(std::int64_t{1} << 32), std::nullopt},
        {"nothing kept", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeptBook::index(*bc, c.kept, c.number), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace collectiontest
