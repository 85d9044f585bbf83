// The verse that belongs to the current timing: verse labels reduce to their digits, and a
// heading or title timing reports the verse that follows it.

#include "BookAudioTestSupport.h"

namespace {

using bookaudiotest::AudioBookFixture;
using bookaudiotest::labelled;

class CurrentVerse : public AudioBookFixture {
protected:
    /// Chapter 1 of a book with verses (or, with verses = 0, a chapter without verse numbers)
    /// whose prepared audio has timings with those labels.
    std::shared_ptr<app::Book> bookWithLabels(const std::vector<std::string>& labels, int verses = 3) {
        auto book = loadBook("GEN", booktest::sfm("GEN", {1}, false, verses == 0 ? std::vector<int>{1} : std::vector<int>{},
                                                  verses == 0 ? 1 : verses));
        addChapterAudio(book, 1, labelled(labels));
        book->setCurrentChapterNumber(1);
        book->setAudioForChapter();
        return book;
    }
    static std::shared_ptr<rizezivor::Timing> at(const std::shared_ptr<app::Book>& book, int index) {
        return book->getAudio()->getTimings()->get(index);
    }
};

TEST_F(CurrentVerse, VerseOfEachTiming) {
    struct Case {
        std::vector<std::string> labels;
        int current;  // index of the current timing
        const char* expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"12a"}, 0, "12", "phrase letters dropped"},
        {{"19b"}, 0, "19", "phrase letters dropped"},
        {{"3-4"}, 0, "3-4", "a range keeps its hyphen"},
        {{"s2", "3", "3a"}, 0, "3", "a heading reports the verse after it"},
        {{"s1", "s1", "t", "4b"}, 0, "4", "several headings in a row"},
        // Repeated non-numeric labels: the current one counts, not the first bearing its label.
        {{"s", "1", "2", "t", "3", "s", "4"}, 5, "4", "the second s, not the first"},
        {{"s", "1", "t", "2", "s", "t", "5"}, 5, "5", "the second t"},
        {{"s", "1", "t", "2", "s", "t", "5"}, 4, "5", "the second s walks past the second t"},
        // Alternating labels before any digit end, instead of going round and round.
        {{"A", "B", "A", "7"}, 0, "7", "A, B, A before a digit"},
        {{"A", "B", "A", "B"}, 0, "", "A, B, A, B and no digit"},
        {{"1", "s1"}, 1, "", "a heading at the end runs off the list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto book = bookWithLabels(c.labels);
        EXPECT_EQ(book->getCurrentVerse_currentTiming(at(book, c.current)).toUtf8(), c.expected);
    }
}

TEST_F(CurrentVerse, WithoutATimingTheFirstVerseCounts) {
    auto book = bookWithLabels({"s1", "1", "2"});
    EXPECT_EQ(book->getCurrentVerse_currentTiming(nullptr).toUtf8(), "1");
}

TEST_F(CurrentVerse, AChapterWithoutVerseNumbersKeepsTheLabel) {
    auto book = bookWithLabels({"t", "s1"}, 0);
    EXPECT_EQ(book->getCurrentVerse_currentTiming(at(book, 0)).toUtf8(), "t");
    EXPECT_EQ(book->getCurrentVerse_currentTiming(nullptr).toUtf8(), "") << "no first verse, no timing";
}

TEST_F(CurrentVerse, ATimingFromAnotherListIsFoundByItsLabel) {
    auto book = bookWithLabels({"s1", "1", "s2", "2"});
    auto stray = bookaudiotest::makeTiming({0, 1000, "s2"});
    EXPECT_EQ(book->getCurrentVerse_currentTiming(stray).toUtf8(), "2");
    EXPECT_EQ(book->getCurrentVerse_currentTiming(bookaudiotest::makeTiming({0, 1, "s9"})).toUtf8(), "");
}

TEST_F(CurrentVerse, WithoutTimingsAHeadingLabelGivesNothing) {
    auto book = loadBook("EXO", booktest::sfm("EXO", {1}));
    book->setCurrentChapterNumber(1);
    EXPECT_EQ(book->getCurrentVerse_currentTiming(bookaudiotest::makeTiming({0, 1, "s1"})).toUtf8(), "");
    EXPECT_EQ(book->getCurrentVerse_currentTiming(bookaudiotest::makeTiming({0, 1, "5a"})).toUtf8(), "5");
    EXPECT_EQ(book->getCurrentVerse_currentTiming(nullptr).toUtf8(), "1");
}

}  // namespace
