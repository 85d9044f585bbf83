// Names and chapter audio on the sample publication, loaded by the application context. The
// sample has no audio: chapter 1 of Genesis gets synthetic audio with headings and phrases.

#include "BookAudioTestSupport.h"

#include "../support/LoadingFixture.h"
#include "ApplicationCommon/Extensions/StringExtensions.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

namespace {

using bookaudiotest::fillTimings;
using common::String;

// Loads the sample publication through a fresh shared context and checks Genesis's names, then its
// audio lookups. The audio is added to the library book, the app book takes it up in
// setAudioForChapter, and a playing time then leads to a timing and on to a verse label. Without
// the sample folder the test is skipped.
class SampleAudio : public testsupport::LoadingFixture {
protected:
    void TearDown() override {
        // Loading installed the publication's interface texts in the process-wide table.
        common::StringManager::INSTANCE.setMappings(nullptr);
        testsupport::LoadingFixture::TearDown();
    }
};

TEST_F(SampleAudio, GenesisNamesAndSyntheticChapterAudio) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    // Set before the context is made and loads, since the library is read from this folder.
    app::runtimeAssetsUrl() = sample;
    auto context = app::Vedodurod::resetSharedInstance();
    context->loadLibrary();
    auto current = context->getBookManager().getCurrentBookCollection();
    ASSERT_NE(current, nullptr);
    auto libCollection = current->getLibBookCollection();
    auto libBook = libCollection->getBook(u"GEN");
    ASSERT_NE(libBook, nullptr);
    context->getFactory()->loadBookIfNotAlready(libCollection, libBook);
    app::Book book(current->getBCId(), context, libBook);

    EXPECT_EQ(book.makeAbbrev(), app::StringExtensions::substring(book.getName(), 0, 3));
    EXPECT_LE(app::StringExtensions::characterCount(book.getEllipsisName()), 21);
    EXPECT_FALSE(book.getButtonTitle().isEmpty());
    EXPECT_FALSE(book.getButtonAbbrev().isEmpty());
    EXPECT_EQ(book.getTopImageFilename(1).name.toUtf8(), "");

    book.setCurrentChapterNumber(1);
    EXPECT_EQ(book.getFormattedBookChapter(), String(book.getName()).append(u" 1"));
    EXPECT_FALSE(book.hasAudioNoInfoCheck()) << "the sample has no audio";
    // Null before any audio is added, so the non-null result of the same call further down is due
    // to the synthetic audio.
    EXPECT_EQ(book.setAudioForChapter(), nullptr);

    auto info = libBook->addAudio(1);
    info->getAudioFile()->setFilename(u"GEN1.mp3");
    // Each entry is a start and an end in milliseconds with a label. The closing s2 starts and
    // ends at 9000, so it has no length of its own.
    fillTimings(*info->getTimings(), {{0, 2000, "s1"}, {2000, 5000, "1"}, {5000, 7000, "2a"}, {7000, 9000, "2b"},
                                       {9000, 9000, "s2"}});
    ASSERT_NE(book.setAudioForChapter(), nullptr);
    EXPECT_TRUE(book.hasAudio());
    EXPECT_TRUE(book.hasTimings());

    // 1000 falls in s1, from 0 to 2000. A heading has no verse number, so the label comes from the
    // timing after it, verse 1.
    auto heading = book.getTiming_msecDuration(1000, 60000);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(book.getCurrentVerse_currentTiming(heading).toUtf8(), "1");
    // 8000 falls in 2b, from 7000 to 9000, and the part letter is dropped to give 2.
    EXPECT_EQ(book.getCurrentVerse_currentTiming(book.getTiming_msecDuration(8000, 60000)).toUtf8(), "2");
    // 30000 lies past the last start, so the lookup stays on s2 rather than finding nothing.
    auto last = book.getTiming_msecDuration(30000, 60000);
    EXPECT_TRUE(book.checkLastTiming_currentTiming(last)) << "the closing heading runs to the end";
    EXPECT_EQ(book.getCurrentVerse_currentTiming(last).toUtf8(), "") << "nothing follows it";
    EXPECT_EQ(book.getCurrentVerse_currentTiming(nullptr).toUtf8(), "1") << "Genesis 1 starts at verse 1";

    // Puts the chapter's words into the timings, so it has to run before the phrase is read.
    book.addTextToTimings();
    const std::string phrase = book.getTimingFromLabel(u"1")->getText().toUtf8();
    EXPECT_NE(phrase.find("beginning"), std::string::npos) << phrase;
}

}  // namespace
