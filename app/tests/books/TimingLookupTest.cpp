// The timing playing at a position: the library's remembered-position lookup, and the book's
// lookup that first closes a last timing written without an end.

#include "BookAudioTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

// Counts allocations while a test asks; the counting never changes what is allocated.
namespace {
// Off except around the lookups of the last test, so set-up and test reports stay out of the
// tally. Atomic, since the operators below serve the whole program on whatever thread allocates;
// relaxed order is enough because the number guards no other data.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be read here as out of memory; asking for one byte
    // keeps a zero-size request valid.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Passes on to the plain form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
// Every plain form is replaced, so that whatever allocates through one form and frees through
// another (a temporary buffer, say) stays with malloc and free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    // Null on failure instead of a throw: the function is noexcept, so an exception would end the
    // program.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The size is not needed, as free finds the block by its pointer.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using bookaudiotest::AudioBookFixture;
using bookaudiotest::fillTimings;
using bookaudiotest::TimingRow;
using common::String;

// A missing timing becomes "none", so one string comparison covers both a hit and a miss.
std::string labelOf(const std::shared_ptr<rizezivor::Timing>& timing) {
    return timing ? timing->getLabel().toUtf8() : std::string("none");
}

TEST(TimingsCurrentTiming, PositionsInsideGapsAndAtEnds) {
    rizezivor::Timings timings;
    fillTimings(timings, {{0, 1000, "1"}, {1000, 2000, "2"}, {2500, 2500, "s1"}, {3000, 4000, "3"}});
    struct Case {
        std::int32_t position;
        const char* expected;
    };
    const Case cases[] = {
        {-1, "none"}, {0, "1"},     {999, "1"},   {1000, "2"} /* an end is exclusive */,
        {2000, "none"}, {2500, "none"} /* zero length holds nothing */, {3999, "3"}, {4000, "none"},
        {std::numeric_limits<std::int32_t>::max(), "none"},
    };
    // One list serves the cases in turn, so what a hit remembers is carried into the next lookup
    // and must not change its answer.
    for (const auto& c : cases) EXPECT_EQ(labelOf(timings.getCurrentTiming(c.position)), c.expected) << c.position;
}

TEST(TimingsCurrentTiming, RemembersWhereItFoundOneAndSurvivesARefill) {
    rizezivor::Timings timings;
    fillTimings(timings, {{0, 1000, "1"}, {1000, 2000, "2"}, {2000, 3000, "3"}});
    auto second = timings.get(1);
    EXPECT_EQ(timings.getCurrentTiming(2500), timings.get(2));
    // Overlapping timings: the one remembered wins over the earlier one in the list.
    second->setEnd(2600);
    // Timing 2 now covers 1000 to 2600 and timing 3 covers 2000 to 3000, so 2500 lies in both. A
    // scan from the start would give 2; getting 3 shows that the remembered one is tried first.
    EXPECT_EQ(timings.getCurrentTiming(2500), timings.get(2));
    // 1500 lies outside timing 3, so the remembered one fails and the scan finds 2, which is then
    // the one remembered for the next line.
    EXPECT_EQ(timings.getCurrentTiming(1500), second) << "a seek back scans from the start";
    EXPECT_EQ(timings.getCurrentTiming(2500), second) << "now the remembered timing wins";

    timings.clear();
    fillTimings(timings, {{0, 500, "9"}});
    EXPECT_EQ(labelOf(timings.getCurrentTiming(2500)), "none") << "the stale position is not used";
    EXPECT_EQ(labelOf(timings.getCurrentTiming(100)), "9");
    timings.clear();
    EXPECT_EQ(timings.getCurrentTiming(100), nullptr);
}

class BookTimingLookup : public AudioBookFixture {
protected:
    // The audio is attached to chapter 1 before that chapter is made current and its audio
    // prepared; the lookups give null while nothing is prepared.
    std::shared_ptr<app::Book> bookWithAudio(const std::vector<TimingRow>& timings) {
        auto book = loadBook("GEN", booktest::sfm("GEN", {1, 2}, false, {}, 3));
        addChapterAudio(book, 1, timings);
        book->setCurrentChapterNumber(1);
        book->setAudioForChapter();
        return book;
    }
};

TEST_F(BookTimingLookup, LastTimingWithoutAnEndRunsToTheAudiosEnd) {
    auto book = bookWithAudio({{0, 50000, "1"}, {50000, 50000, "2"}});
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(59999, 60000)), "2");
    // The lookup writes the new end into the stored timing, so later calls and other readers of
    // the list see it too.
    EXPECT_EQ(book->getAudio()->getTimings()->getLastTiming()->getEnd(), 60000);
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(60000, 60000)), "none");
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(50000, 60000)), "2") << "a position at an end finds the next";

    // A last timing that has a length keeps it, whatever the duration.
    auto other = bookWithAudio({{0, 1000, "1"}, {1000, 2000, "2"}});
    EXPECT_EQ(labelOf(other->getTiming_msecDuration(2500, 60000)), "none");
    EXPECT_EQ(other->getAudio()->getTimings()->getLastTiming()->getEnd(), 2000);
}

TEST_F(BookTimingLookup, PositionsAndDurationsBeyond32BitsAreClamped) {
    auto book = bookWithAudio({{0, 1000, "1"}, {1000, 1000, "2"}});
    const std::int64_t huge = std::int64_t(1) << 40;
    // Position and duration both become 2147483647, and the exclusive end leaves the position
    // outside. Cutting 2^40 to its low 32 bits would give 0 instead, and position 0 would wrongly
    // find timing 1.
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(huge, huge)), "none");
    EXPECT_EQ(book->getAudio()->getTimings()->getLastTiming()->getEnd(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(huge / 2, huge)), "none");
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(1500, huge)), "2");
    EXPECT_EQ(labelOf(book->getTiming_msecDuration(-huge, huge)), "none");
}

TEST_F(BookTimingLookup, NoTimingWithoutPreparedAudioOrTimings) {
    auto book = loadBook("EXO", booktest::sfm("EXO", {1}));
    book->setCurrentChapterNumber(1);
    EXPECT_EQ(book->getTiming_msecDuration(0, 1000), nullptr) << "nothing prepared yet";
    EXPECT_EQ(book->getTimingFromLabel(u"1"), nullptr);
    book->addTextToTimings();  // nothing to do, and no failure

    addChapterAudio(book, 1, {});
    // The audio itself is there, so the null results below come from its empty list of timings.
    EXPECT_NE(book->setAudioForChapter(), nullptr);
    EXPECT_FALSE(book->hasTimings());
    EXPECT_EQ(book->getTiming_msecDuration(0, 1000), nullptr);
    EXPECT_EQ(book->getTimingFromLabel(u"1"), nullptr);
}

TEST_F(BookTimingLookup, TimingOfALabelTakesTheFirstPhraseToo) {
    auto book = bookWithAudio(bookaudiotest::labelled({"s1", "1", "2a", "2b", "3", "3a"}));
    // No entry is labelled plainly "2", so its first phrase answers.
    EXPECT_EQ(labelOf(book->getTimingFromLabel(u"2")), "2a");
    EXPECT_EQ(labelOf(book->getTimingFromLabel(u"2b")), "2b");
    EXPECT_EQ(labelOf(book->getTimingFromLabel(u"3")), "3") << "the plain label comes first in the list";
    EXPECT_EQ(labelOf(book->getTimingFromLabel(u"s1")), "s1");
    EXPECT_EQ(labelOf(book->getTimingFromLabel(u"4")), "none");
    EXPECT_EQ(labelOf(book->getTimingFromLabel(String())), "none");
}

TEST_F(BookTimingLookup, TheTickLookupAllocatesNothing) {
    std::vector<TimingRow> rows;
    for (int i = 0; i < 200; ++i) rows.push_back({i * 1000, (i + 1) * 1000, std::to_string(i + 1)});
    // Were it not closed, the five positions from 199000 to 199800 would find nothing and the
    // count below would be 995.
    rows.back().end = rows.back().start;  // closed by the duration on every tick
    auto book = bookWithAudio(rows);
    long found = 0;
    // Reset after the set-up, which allocates freely; counting is switched on last.
    gAllocations = 0;
    gCounting = true;
    for (std::int64_t position = 0; position < 200000; position += 200) {
        if (book->getTiming_msecDuration(position, 200000)) ++found;
    }
    book->getTiming_msecDuration(5000, 200000);  // a seek back scans
    // Switched off before the checks, whose own reporting may allocate.
    gCounting = false;
    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_EQ(found, 1000);
}

}  // namespace
