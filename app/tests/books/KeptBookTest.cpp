// The book of the place kept across starts: by its id where one was kept, by the index of the
// earlier form only where none was.

#include "CollectionTestSupport.h"

#include "books/KeptBook.h"

namespace collectiontest {
namespace {

using KeptBookTest = CollectionFixture;

TEST_F(KeptBookTest, TheKeptIdNamesItsBookWhateverTheIndexAndTheIndexAloneIsReadWhereNoIdWasKept) {
    // A smaller publication's list, or the sample's after books were added before the one read.
    addLibBooks({u"FRT", u"GEN", u"RUT", u"JHN", u"REV"});
    auto bc = prepared();
    using platform::Value;
    struct Case {
        const char* name;
        std::optional<Value> id;
        std::optional<Value> number;
        std::optional<int> expected;
    };
    const std::vector<Case> cases = {
        {"the id wins over an index kept for another list", Value(u"REV"), Value(std::int64_t{1}), 4},
        {"an id without an index", Value(u"JHN"), std::nullopt, 3},
        {"an id the list lacks names no book, whatever the index", Value(u"MAL"), Value(std::int64_t{2}), std::nullopt},
        {"the earlier form: the index alone", std::nullopt, Value(std::int64_t{2}), 2},
        {"an empty id is none", Value(u""), Value(std::int64_t{1}), 1},
        {"an index outside the list", std::nullopt, Value(std::int64_t{5}), std::nullopt},
        {"a negative index", std::nullopt, Value(std::int64_t{-1}), std::nullopt},
        {"an index beyond 32 bits", std::nullopt, Value(std::int64_t{1} << 32), std::nullopt},
        {"a kept id that is no text", Value(std::int64_t{4}), Value(std::int64_t{0}), 0},
        {"nothing kept", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::KeptBook::index(*bc, c.id, c.number), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace collectiontest
