/*
 * Checks how the sort orders of an annotation list are looked up and what sequence each of them
 * gives. The fixture builds two books in collection C01 and another Genesis in C02; annotations
 * are labelled by their text, put into a list, sorted through AnnotationsDisplayWriter and read
 * back as labels, so an expected order is simply a list of names. The last test goes past the list
 * and puts pairs and triples to AnnotationCompare directly, since sorting is only well defined
 * when the comparison agrees with itself.
 */
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationCompare.h"
#include "rizezivor/annotations/AnnotationSortOrder.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

TEST(AnnotationSortOrderTest, TextsNamesAndOrdinals) {
    EXPECT_EQ(AnnotationSortOrder::fromString(u"book"), AnnotationSortOrder::REFERENCE);
    EXPECT_EQ(AnnotationSortOrder::fromString(u"date-modified"), AnnotationSortOrder::DATE_MODIFIED);
    // The text of REFERENCE is "book", so neither spelling of the constant's own name finds it
    // here.
    for (const char16_t* other : {u"reference", u"Color", u"", u"REFERENCE"}) {
        EXPECT_FALSE(AnnotationSortOrder::fromString(String(other)).has_value()) << String(other).toUtf8();
    }
    EXPECT_FALSE(AnnotationSortOrder::fromString(String()).has_value());
    // valueOf goes by the exact constant name and throws when there is none, whereas fromString
    // and fromOrdinal answer with an empty optional.
    EXPECT_EQ(AnnotationSortOrder::valueOf("COLOR"), AnnotationSortOrder::COLOR);
    EXPECT_THROW(AnnotationSortOrder::valueOf("color"), common::InvalidArgumentException);
    EXPECT_EQ(AnnotationSortOrder::fromOrdinal(1), AnnotationSortOrder::REFERENCE);
    EXPECT_FALSE(AnnotationSortOrder::fromOrdinal(4).has_value());
    EXPECT_FALSE(AnnotationSortOrder::fromOrdinal(-1).has_value());
}

class AnnotationOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = pagetest::PageFixture::make();
        // The order of adding fixes each book's index: GEN 0, EXO 1. Sorting by book code would
        // put EXO first, so the expected lists show that the position counts.
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\v 1 a"}));
        fixture.addBook(pagetest::usfm({u"\\id EXO", u"\\c 1", u"\\v 1 b"}));
        auto second = fixture.library->addBookCollection(u"C02");
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\v 1 c"}), second.get());
    }

    /// An annotation named by its text, with a reference when one is given.
    std::shared_ptr<Annotation> entry(const char16_t* name, const char16_t* reference = nullptr) {
        auto annotation = std::make_shared<Annotation>(AnnotationType::HIGHLIGHT);
        annotation->setText(String(name));
        if (reference) annotation->setReference(std::make_shared<Reference>(String(reference)));
        return annotation;
    }

    /// The texts of the list sorted in the order.
    std::vector<std::string> sorted(const std::vector<std::shared_ptr<Annotation>>& entries,
                                    const std::optional<AnnotationSortOrder>& order) {
        // The list starts in the order of the entries, so ties and unsorted orders can be
        // recognised by the labels keeping that order.
        Annotations list;
        for (const auto& e : entries) list.add(e);
        AnnotationsDisplayWriter(fixture.library).sortAnnotations(list, order);
        std::vector<std::string> names;
        for (const auto& e : list) names.push_back(e->getText().toUtf8());
        return names;
    }

    pagetest::PageFixture fixture;
};

TEST_F(AnnotationOrderTest, ColoursCompareAsNumbers) {
    // Compared as text "10" would come before "2"; as numbers 2 precedes 10. An empty colour goes
    // ahead of both.
    auto ten = entry(u"ten");
    ten->setColor(u"10");
    auto two = entry(u"two");
    two->setColor(u"2");
    auto none = entry(u"none");
    none->setColor(u"");
    EXPECT_EQ(sorted({ten, two, none}, AnnotationSortOrder::COLOR), (std::vector<std::string>{"none", "two", "ten"}));
    EXPECT_EQ(sorted({ten, two, none}, AnnotationSortOrder::NONE), (std::vector<std::string>{"ten", "two", "none"}));
    // A missing order acts like NONE and leaves the list as it was.
    EXPECT_EQ(sorted({ten, two, none}, std::nullopt), (std::vector<std::string>{"ten", "two", "none"}));
}

TEST_F(AnnotationOrderTest, NewestFirstUndatedLastAndTiesKeepTheirOrder) {
    const common::Date base{std::chrono::milliseconds(1700000000000)};
    // Times are offsets in milliseconds from the fixed base, and no value leaves the annotation
    // undated.
    auto at = [&](const char16_t* name, std::optional<long long> ms) {
        auto e = entry(name);
        if (ms) e->setDateModified(base + std::chrono::milliseconds(*ms));
        return e;
    };
    // By offset: 5000, then the two at 1 in the order they were added, then 0. Offset 0 is still a
    // date, so "old" stays ahead of the undated pair, which also keeps its order.
    EXPECT_EQ(sorted({at(u"undated1", std::nullopt), at(u"old", 0), at(u"undated2", std::nullopt), at(u"new", 5000),
                      at(u"same1", 1), at(u"same2", 1)},
                     AnnotationSortOrder::DATE_MODIFIED),
              (std::vector<std::string>{"new", "same1", "same2", "old", "undated1", "undated2"}));
}

TEST_F(AnnotationOrderTest, ReferencesByBookPositionChapterAndVerse) {
    // The unknown collection C99 comes first. A chapter without a verse (GEN.1) precedes its verse
    // 1, and the C02 entry lands beside C01's GEN.1.1 instead of after EXO, so the place in the
    // book weighs more than the collection.
    EXPECT_EQ(sorted({entry(u"exo", u"C01|EXO.1.1"), entry(u"gen1.2", u"C01|GEN.1.2"), entry(u"gen2", u"C01|GEN.2.1"),
                      entry(u"gen1", u"C01|GEN.1"), entry(u"unknown", u"C99|GEN.1.1"), entry(u"gen1.1", u"C01|GEN.1.1"),
                      entry(u"other collection", u"C02|GEN.1.1")},
                     AnnotationSortOrder::REFERENCE),
              (std::vector<std::string>{"unknown", "gen1", "gen1.1", "other collection", "gen1.2", "gen2", "exo"}));
}

TEST_F(AnnotationOrderTest, AnnotationsWithoutAReferenceGoLastAndTheOrderStaysConsistent) {
    std::vector<std::shared_ptr<Annotation>> entries = {
        entry(u"none1"),  entry(u"exo", u"C01|EXO.1.1"), entry(u"none2"),
        entry(u"gen", u"C01|GEN.1.1"), entry(u"unknown", u"X|GEN.1"), entry(u"none3")};
    // A reference to an unknown collection still counts as a reference: it goes first, while the
    // three entries without one go last in the order they were added.
    EXPECT_EQ(sorted(entries, AnnotationSortOrder::REFERENCE),
              (std::vector<std::string>{"unknown", "gen", "exo", "none1", "none2", "none3"}));
    // Every pair answers both ways alike, and the order is transitive: a strict weak ordering.
    for (const auto& order : AnnotationSortOrder::values()) {
        AnnotationCompare compare(fixture.library, order);
        for (const auto& a : entries) {
            for (const auto& b : entries) {
                // The loops also pair each entry with itself, which demands 0, the only number
                // equal to its own negation.
                EXPECT_EQ(compare.compare(*a, *b), -compare.compare(*b, *a));
                for (const auto& c : entries) {
                    if (compare.compare(*a, *b) <= 0 && compare.compare(*b, *c) <= 0) {
                        EXPECT_LE(compare.compare(*a, *c), 0);
                    }
                }
            }
        }
    }
    AnnotationCompare byReference(fixture.library, AnnotationSortOrder::COLOR);
    // none1 has no reference and exo has one, so none1 goes after it. The comparer was built with
    // COLOR, which shows that this direct call does not depend on the order it was given.
    EXPECT_EQ(byReference.compareByReference(*entries[0], *entries[1]), 1);
    EXPECT_EQ(byReference.getBookIndex(u"C01", u"EXO"), 1);
    // The collection code is found in lower case too. An unknown book or collection gives -1,
    // below any real index, which agrees with unknown places sorting first.
    EXPECT_EQ(byReference.getBookIndex(u"c01", u"GEN"), 0);
    EXPECT_EQ(byReference.getBookIndex(u"C01", u"LEV"), -1);
    EXPECT_EQ(byReference.getBookIndex(u"C99", u"GEN"), -1);
}

} // namespace
} // namespace rizezivor
