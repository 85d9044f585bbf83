// Book and chapter audio in the app definition: chapter audio, its files, timing, background
// and picture, audio sections, clips, audio-only and story books, and the end-of-book rules.

#include "rizezivor/tests/appdef/AudioTestSupport.h"
#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/media/AudioClips.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>


namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace audiotest;
using mediatest::readWithProblems;

// One book inside the collection C01. A caller that passes its own attributes replaces the default
// ones entirely, so it has to name the id again.
std::string inBook(const std::string& bookBody, const char* bookAttributes = "id=\"MAT\"") {
    return wrap("<books id=\"C01\"><book " + std::string(bookAttributes) + ">" + bookBody + "</book></books>");
}

TEST(AudioTest, ChapterAudioIsReadWithItsFilesTimingBackgroundAndPicture) {
    auto library = readLibrary(inBook(
        "<audio chapter=\"3\" background=\"play\" duration=\"125.5\">"
        "<filename src=\"a1\" len=\"125500\" size=\"2008000\" volume=\"90\" obf=\"x1.bin\">MAT_03.mp3</filename>"
        "<timing-filename>MAT_03.txt</timing-filename>"
        "<background-filename src=\"a2\" len=\"6000\" size=\"900\" volume=\"40\">rain.mp3</background-filename>"
        "<image-filename>mat-03.jpg</image-filename></audio>"));
    auto audio = firstBook(library)->getAudioForChapter(3);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->getBackgroundAudioMode(), BackgroundAudioMode::PLAY_FILE);
    // The duration attribute is in seconds and the len attribute of a file in milliseconds:
    // "125.5" and "125500" both end up as 125500.
    EXPECT_EQ(audio->getDuration(), 125500);
    auto file = audio->getAudioFile();
    EXPECT_EQ(file->getFilename(), u"MAT_03.mp3");
    EXPECT_EQ(file->getObfuscatedFilename(), u"x1.bin");
    EXPECT_EQ(file->getAudioSourceId(), u"a1");
    EXPECT_EQ(file->getDuration(), 125500);
    EXPECT_EQ(file->getAudioFileSize(), 2008000);
    EXPECT_EQ(file->getVolume(), 90);
    EXPECT_EQ(audio->getTimingFilename(), u"MAT_03.txt");
    // The background file has its own source, length, size and volume; its values must not run
    // into those of the main file.
    auto background = audio->getBackgroundAudioFile();
    EXPECT_EQ(background->getFilename(), u"rain.mp3");
    EXPECT_EQ(background->getAudioSourceId(), u"a2");
    EXPECT_EQ(background->getDuration(), 6000);
    EXPECT_EQ(background->getAudioFileSize(), 900);
    EXPECT_EQ(background->getVolume(), 40);
    EXPECT_EQ(audio->getImageFilename(), u"mat-03.jpg");
}

TEST(AudioTest, DurationsAreReadWithPointOrCommaAndCutToMilliseconds) {
    // Digits past the third decimal are cut, so 1.2345 gives 1234 and not 1235. "3.5s" uses the
    // number in front, text without a number gives 0, and 99999999 seconds is held at the largest
    // signed 32-bit value instead of overflowing.
    const struct {
        const char* text;
        std::int64_t milliseconds;
    } cases[] = {{"12,5", 12500}, {"12.5", 12500}, {"1.2345", 1234}, {"7", 7000},
                 {"abc", 0},      {"3.5s", 3500},  {"", 0},         {"99999999", 2147483647}};
    for (const auto& c : cases) {
        auto library = readLibrary(inBook(std::string("<audio chapter=\"1\" duration=\"") + c.text + "\"/>"));
        auto audio = firstBook(library)->getAudioForChapter(1);
        ASSERT_TRUE(audio) << c.text;
        EXPECT_EQ(audio->getDuration(), c.milliseconds) << c.text;
    }
}

TEST(AudioTest, DurationIsWrittenInSecondsWithAtMostThreeDecimals) {
    auto library = newLibrary();
    // Trailing zeros go but zeros after the point stay: 1050 becomes "1.05", 7000 becomes "7".
    // Below one second there is no leading zero, so 500 becomes ".5".
    const struct {
        std::int64_t milliseconds;
        const char* expected;
    } cases[] = {{1234, "1.234"}, {12500, "12.5"}, {7000, "7"}, {500, ".5"}, {1050, "1.05"}};
    for (const auto& c : cases) {
        AudioInfo audio;
        audio.setChapterNumber(4);
        audio.setDuration(c.milliseconds);
        // The last argument asks for the chapter attribute; the app form test further down passes
        // false and gets none. A record with nothing but a duration is still written.
        EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, audio, true); }),
                  std::string("<audio chapter=\"4\" duration=\"") + c.expected + "\"></audio>");
    }
}

TEST(AudioTest, AudioOfOneChapterIsMergedAndKeptInChapterOrder) {
    // Chapter 5 comes before 3 and chapter 3 comes twice. The second element for chapter 3 brings
    // just a timing file, which must be added without clearing the file name read earlier.
    auto library = readLibrary(inBook("<audio chapter=\"5\"><filename>five.mp3</filename></audio>"
                                      "<audio chapter=\"3\"><filename>three.mp3</filename></audio>"
                                      "<audio chapter=\"3\"><timing-filename>three.txt</timing-filename></audio>"));
    auto& list = firstBook(library)->getAudioInfoList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.get(0)->getChapterNumber(), 3);
    EXPECT_EQ(list.get(0)->getAudioFile()->getFilename(), u"three.mp3");
    EXPECT_EQ(list.get(0)->getTimingFilename(), u"three.txt");
    EXPECT_EQ(list.get(1)->getChapterNumber(), 5);
}

// Files with an id are collected in a list instead of replacing each other. The XML names no audio
// mode for the story book; FILE_PER_PHRASE follows from those ids.
TEST(AudioTest, FilesWithIdsMakeAPhraseListAndTheStoryBookModeFilePerPhrase) {
    const std::string xml = inBook("<audio chapter=\"1\"><filename id=\"p1\">one.mp3</filename>"
                                   "<filename id=\"p2\">two.mp3</filename></audio>",
                                   "id=\"S01\" type=\"story\"");
    auto library = readLibrary(xml);
    auto book = firstBook(library);
    auto audio = book->getAudioForChapter(1);
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->getAudioFiles().size(), 2);
    EXPECT_EQ(audio->getAudioFiles().get(0)->getId(), u"p1");
    EXPECT_EQ(audio->getAudioFiles().get(1)->getFilename(), u"two.mp3");
    EXPECT_EQ(book->getStoryBookAudioMode(), StoryBookAudioMode::FILE_PER_PHRASE);
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, *audio, true); }),
              "<audio chapter=\"1\"><f id=\"p1\">one.mp3</f><f id=\"p2\">two.mp3</f></audio>");
}

TEST(AudioTest, FileNumbersMustBePlainDigitsAndBadOnesAreReported) {
    // Zero is a valid volume and must not be mistaken for a missing one. A sign, a word or an
    // empty text falls back to 100 and is reported.
    const struct {
        const char* volume;
        int expected;
        bool reported;
    } cases[] = {{"0", 0, false}, {"55", 55, false}, {"-5", 100, true}, {"loud", 100, true}, {"", 100, true}};
    for (const auto& c : cases) {
        auto read = readWithProblems(inBook(std::string("<audio chapter=\"1\"><filename volume=\"") + c.volume +
                                            "\" len=\"x\">a.mp3</filename></audio>"));
        auto file = firstBook(read.library)->getAudioForChapter(1)->getAudioFile();
        EXPECT_EQ(file->getVolume(), c.expected) << c.volume;
        // The len of "x" is bad in every case, so each run also shows that a bad number gives 0
        // and a report without losing the file name.
        EXPECT_EQ(file->getDuration(), 0) << c.volume;
        EXPECT_EQ(file->getFilename(), u"a.mp3") << "the file is still read";
        EXPECT_EQ(mediatest::hasProblem(read.problems, "attribute volume"), c.reported) << c.volume;
        EXPECT_TRUE(mediatest::hasProblem(read.problems, "attribute len"));
    }
}

TEST(AudioTest, AFileWithoutSourceTakesTheDefaultSource) {
    const std::string xml = inBook("<audio chapter=\"1\"><filename>a.mp3</filename></audio>");
    // Builds a library with the given sources, in order, and returns the source id that the file
    // ends up with. The sources go in first so that they are there when the file is read.
    auto sourceOf = [&](const std::vector<std::pair<const char16_t*, bool>>& sources) {
        auto library = newLibrary();
        for (const auto& [id, isDefault] : sources) {
            library->getConfig().getAudioSources().add(String(id))->setDefault(isDefault);
        }
        readInto(library, xml);
        return firstBook(library)->getAudioForChapter(1)->getAudioFile()->getAudioSourceId();
    };
    // A source marked as default wins over an earlier one. With none marked the first is taken,
    // and with no sources at all the id stays empty.
    EXPECT_EQ(sourceOf({{u"a1", false}, {u"d1", true}}), u"d1");
    EXPECT_EQ(sourceOf({{u"a1", false}, {u"d1", false}}), u"a1");
    EXPECT_EQ(sourceOf({}), u"");
}

// Audio without a chapter attribute takes the number of the last page read in its book. Here that
// gives chapter 2 both inside the page and after it has closed, and nothing before the first page.
TEST(AudioTest, ChapterNumbersComeFromPagesOfTheSameBookOnly) {
    auto read = readWithProblems(wrap(
        "<books id=\"C01\">"
        "<book id=\"S01\" type=\"story\"><audio><filename>none.mp3</filename></audio>"
        "<page num=\"2\"><audio><filename>two.mp3</filename></audio></page>"
        "<audio><filename>still-two.mp3</filename></audio></book>"
        "<book id=\"S02\" type=\"story\"><audio><filename>next-book.mp3</filename></audio>"
        "<audio chapter=\"-5\"><filename>negative.mp3</filename></audio></book></books>"));
    auto first = firstBook(read.library, 0);
    ASSERT_EQ(first->getAudioInfoList().size(), 1) << "no audio before the first page";
    // Both files have no id, so they do not form a list: the later name simply replaces two.mp3 in
    // the record of chapter 2.
    EXPECT_EQ(first->getAudioForChapter(2)->getAudioFiles().size(), 0);
    EXPECT_EQ(first->getAudioForChapter(2)->getAudioFile()->getFilename(), u"still-two.mp3");
    // The second book has no page of its own. If the page number were carried over from the first
    // book, its audio would land in chapter 2.
    auto second = firstBook(read.library, 1);
    EXPECT_EQ(second->getAudioInfoList().size(), 0) << "neither the last page of another book nor -5 gives a chapter";
    // A lookup for 5 proves that -5 was not read as its positive value.
    EXPECT_EQ(second->getAudioForChapter(5), nullptr);
    EXPECT_TRUE(mediatest::hasProblem(read.problems, "Negative chapter number"));
}

TEST(AudioTest, SectionsAreReadByReferenceAndWrittenBackInBothShapes) {
    // Sections are matched by ref. MAT.5.1-12 appears again in a second audio-sections element and
    // must update the section that exists, while the file without a ref is ignored.
    auto library = readLibrary(inBook(
        "<audio-sections><audio-section>"
        "<filename ref=\"MAT.5.1-12\" src=\"a1\" len=\"90000\">beatitudes.mp3</filename>"
        "<image-filename>mount.jpg</image-filename></audio-section>"
        "<filename ref=\"MAT.6.9-13\" size=\"512\">prayer.mp3</filename>"
        "<filename>no-reference.mp3</filename></audio-sections>"
        "<audio-sections><filename ref=\"MAT.5.1-12\">again.mp3</filename></audio-sections>"));
    auto book = firstBook(library);
    auto& sections = book->getAudioSections();
    ASSERT_EQ(sections.size(), 2) << "a section without ref is ignored, an existing reference is reused";
    // The new file replaces the old one but the picture remains. The written text below has no src
    // or len for this file, so those went with the old name.
    EXPECT_EQ(sections.get(0)->getAudioFile()->getFilename(), u"again.mp3");
    EXPECT_EQ(sections.get(0)->getImageFilename(), u"mount.jpg");
    EXPECT_EQ(sections.get(1)->getAudioFile()->getAudioFileSize(), 512);
    // A section with a picture needs the audio-section element around it to hold both names. One
    // without a picture is written as a bare f element.
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioSections(0, *book); }),
              "<audio-sections><audio-section><f ref=\"MAT.5.1-12\">again.mp3</f>"
              "<image-filename>mount.jpg</image-filename></audio-section>"
              "<f ref=\"MAT.6.9-13\" size=\"512\">prayer.mp3</f></audio-sections>");
}

TEST(AudioTest, APictureAfterTheSectionsGoesToTheRadioStation) {
    // The same image-filename element is used in several places and its owner depends on where it
    // stands. Once the sections are closed, the last section must no longer receive it.
    auto library = readLibrary(wrap("<books id=\"C01\"><book id=\"MAT\"><audio-sections>"
                                    "<filename ref=\"MAT.6.9\">prayer.mp3</filename></audio-sections></book></books>"
                                    "<radio-stations><radio-station id=\"r1\"><image-filename>r1.png</image-filename>"
                                    "</radio-station></radio-stations>"));
    ASSERT_EQ(library->getRadioStations().size(), 1);
    EXPECT_EQ(library->getRadioStations().get(0)->getImageFilename(false), u"r1.png");
    EXPECT_FALSE(firstBook(library)->getAudioSections().get(0)->hasImageFilename());
}

// The same audio-files element fills two different lists: outside a book the clip belongs to the
// library, inside one to that book.
TEST(AudioTest, ClipsGoToTheLibraryOutsideBooksAndToTheBookInsideAudioFiles) {
    auto library = readLibrary(wrap("<audio-files><audio><filename src=\"a1\" len=\"1500\" obf=\"o.bin\">"
                                    "bell.mp3</filename></audio></audio-files>"
                                    "<books id=\"C01\"><book id=\"MAT\"><audio-files><audio>"
                                    "<filename>chime.mp3</filename></audio></audio-files></book></books>"));
    ASSERT_EQ(library->getAudioClips().size(), 1);
    auto clip = library->getAudioClips().get(0);
    EXPECT_EQ(clip->getFilename(), u"bell.mp3");
    EXPECT_EQ(clip->getAudioSourceId(), u"a1");
    EXPECT_EQ(clip->getDuration(), 1500);
    EXPECT_EQ(clip->getObfuscatedFilename(), u"o.bin");
    auto book = firstBook(library);
    ASSERT_EQ(book->getAudioClips().size(), 1);
    EXPECT_EQ(book->getAudioClips().get(0)->getFilename(), u"chime.mp3");
    // Clips use the same audio element as chapters, so this makes sure that chime.mp3 was not
    // taken for chapter audio as well.
    EXPECT_TRUE(book->getAudioInfoList().isEmpty());
}

TEST(AudioTest, AudioOnlyAndStoryBookSettingsAreRead) {
    auto read = readWithProblems(wrap(
        "<books id=\"C01\"><book id=\"PSA\" type=\"audio-only\"><audio-chapters value=\"1-3\"/>"
        "<audio-image-filename>psalms.jpg</audio-image-filename></book>"
        "<book id=\"S01\" type=\"story\"><audio-story-book mode=\"file-per-page\"/></book>"
        "<book id=\"S02\" type=\"story\"><audio-story-book mode=\"one-big-file\"/></book></books>"));
    auto audioOnly = firstBook(read.library, 0);
    EXPECT_EQ(audioOnly->getAudioOnlyChapters(), u"1-3");
    // The chapter count of an audio-only book comes from its range, as there are no pages to
    // count: "1-3" gives 3.
    EXPECT_EQ(audioOnly->getChapterCount(), 3);
    EXPECT_EQ(audioOnly->getAudioOnlyImageFilename(), u"psalms.jpg");
    EXPECT_EQ(firstBook(read.library, 1)->getStoryBookAudioMode(), StoryBookAudioMode::FILE_PER_PAGE);
    // An unknown mode leaves the book at NONE and is reported by its text, and the rest of the
    // library still loads.
    EXPECT_EQ(firstBook(read.library, 2)->getStoryBookAudioMode(), StoryBookAudioMode::NONE);
    EXPECT_TRUE(mediatest::hasProblem(read.problems, "one-big-file"));
}

TEST(AudioTest, EndOfBookCompletesStoryBooksAndOnlineAudio) {
    auto story = readLibrary(wrap("<books id=\"C01\"><book id=\"S01\" type=\"story\"><page num=\"1\"><audio>"
                                  "<filename>whole-story.mp3</filename></audio></page></book></books>"));
    // The file has no id and the book names no mode, so the mode is set to SINGLE_FILE when the
    // book ends.
    EXPECT_EQ(firstBook(story)->getStoryBookAudioMode(), StoryBookAudioMode::SINGLE_FILE);

    const std::string online = wrap("<books id=\"C01\"><book id=\"MRK\"><audio chapter=\"2\">"
                                    "<filename>MRK_02.mp3</filename></audio></book>"
                                    "<book id=\"GEN\"><audio chapter=\"2\"><filename>GEN_02.mp3</filename></audio>"
                                    "</book></books>");
    // The program flag and the default source must be set before reading, because the completion
    // at the end of a book depends on both.
    auto withVozo = [&](bool builder) {
        auto library = newLibrary();
        library->setIsTomewright(builder);
        auto source = library->getConfig().getAudioSources().add(common::AudioSourceType::VOZO);
        source->setDefault(true);
        readInto(library, online);
        return library;
    };
    auto library = withVozo(false);
    auto mark = firstBook(library, 0);
    // One chapter comes from the XML and fifteen are added to reach the sixteen of Mark. The
    // record that was read keeps its own file name.
    EXPECT_EQ(mark->getAudioInfoList().size(), 16) << "every chapter of Mark";
    EXPECT_EQ(mark->getAudioForChapter(2)->getAudioFile()->getFilename(), u"MRK_02.mp3");
    // An added record has no file name, but its file already points to the default source.
    EXPECT_EQ(mark->getAudioForChapter(16)->getAudioFile()->getAudioSourceId(),
              library->getConfig().getAudioSources().getDefaultId());
    EXPECT_EQ(firstBook(library, 1)->getAudioInfoList().size(), 1) << "not for an Old Testament book";
    EXPECT_EQ(firstBook(withVozo(true), 0)->getAudioInfoList().size(), 1) << "not in the builder";
    // All sixteen records are handed to the writer, and just chapter 2 leaves any text. The src
    // appears although the XML had none, since the file took the default source when it was read.
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) {
                  for (const auto& audio : mark->getAudioInfoList()) w.writeAudioInfo(0, *audio, true);
              }),
              "<audio chapter=\"2\"><f src=\"h1\">MRK_02.mp3</f></audio>")
        << "the added records have no file and are not written";
}

// The four names cover a path that climbs upwards, an absolute path, a climb with a backslash and
// a climb inside a section. Each is skipped on its own, so the record of chapter 1 survives with
// its picture.
TEST(AudioTest, UnsafeFileNamesAreSkippedAndTheRestLoads) {
    auto read = readWithProblems(inBook("<audio chapter=\"1\"><filename>../../etc/passwd</filename>"
                                        "<timing-filename>/abs/timing.txt</timing-filename>"
                                        "<background-filename>..\\up.mp3</background-filename>"
                                        "<image-filename>ok.jpg</image-filename></audio>"
                                        "<audio-sections><filename ref=\"MAT.1.1\">../s.mp3</filename></audio-sections>"
                                        "<audio chapter=\"2\"><filename>fine.mp3</filename></audio>"));
    auto book = firstBook(read.library);
    EXPECT_FALSE(book->getAudioForChapter(1)->hasAudioFilename());
    EXPECT_FALSE(book->getAudioForChapter(1)->hasTimingFilename());
    EXPECT_FALSE(book->getAudioForChapter(1)->hasBackgroundAudioFilename());
    EXPECT_EQ(book->getAudioForChapter(1)->getImageFilename(), u"ok.jpg");
    // Without an accepted file name no section is left behind, unlike the chapter record, which
    // stays.
    EXPECT_TRUE(book->getAudioSections().isEmpty());
    EXPECT_EQ(book->getAudioForChapter(2)->getAudioFile()->getFilename(), u"fine.mp3");
    int unsafe = 0;
    // The comparison is a bool and adds 0 or 1, so this counts messages rather than occurrences.
    for (const auto& problem : read.problems) unsafe += problem.indexOf(u"Unsafe file name") >= 0;
    EXPECT_EQ(unsafe, 4);
}

TEST(AudioTest, ChapterAudioIsWrittenInTheAppFormWithShortNames) {
    auto library = newLibrary();
    library->getConfig().getAudioSources().add(u"a1")->setDefault(true);
    AudioInfo audio;
    audio.setChapterNumber(3);
    audio.setBackgroundAudioMode(BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    // The folder is part of the name in the model but not of the app form: audio/MAT_03.mp3 is
    // written as MAT_03.mp3, and the timing name loses its folder in the same way.
    audio.getAudioFile()->setFilename(u"audio/MAT_03.mp3");
    audio.getAudioFile()->setAudioSourceId(u"a1");
    audio.getAudioFile()->setVolume(80);
    audio.setTimingFilename(u"timings/MAT_03.txt");
    audio.setTimingFilename(u"t3.bin", true);
    audio.getBackgroundAudioFile()->setFilename(u"rain.mp3");
    audio.setImageFilename(u"a&b.jpg");
    // Timing files are written as y and audio files as f, while the background and picture keep
    // their long element names. The src is written even though a1 is the default source.
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, audio, false); }),
              "<audio background=\"continue\"><f src=\"a1\" volume=\"80\">MAT_03.mp3</f><y>MAT_03.txt</y>"
              "<background-filename>rain.mp3</background-filename><image-filename>a&amp;b.jpg</image-filename>"
              "</audio>");
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, audio, false); }, true)
                  .find("<y>t3.bin</y>") != std::string::npos,
              true)
        << "the obfuscated timing name when asked";
    // A record with nothing in it gives no text at all, not an empty audio element.
    AudioInfo empty;
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, empty, true); }), "");
}

TEST(AudioTest, SpecialCharactersInNamesSurviveTheRoundTrip) {
    // The name contains the literal text &amp;, which is &amp;amp; in the XML. Unescaping twice,
    // or escaping just the bare characters when writing, would turn it into a different name.
    const String name = u"a&b<c>\"d\"'e'&amp;.mp3";
    auto read = readLibrary(inBook("<audio chapter=\"1\"><filename>a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;"
                                   "&amp;amp;.mp3</filename><image-filename>&lt;p&gt;&amp;amp;.jpg</image-filename>"
                                   "</audio>"));
    auto audio = firstBook(read)->getAudioForChapter(1);
    ASSERT_EQ(audio->getAudioFile()->getFilename(), name);
    // The compact text has no book around it, so it is put into one before it is read again.
    auto again = readLibrary(inBook(writeCompact(read, [&](RizezivorConfigWriter& w) { w.writeAudioInfo(0, *audio, true); })));
    auto back = firstBook(again)->getAudioForChapter(1);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getAudioFile()->getFilename(), name);
    EXPECT_EQ(back->getImageFilename(), u"<p>&amp;.jpg");
}

// ----- The sample fragments of this area, read and written whole -----

std::string readFragment(const char* name) {
    // The call has to be qualified, since an unqualified one would find this function again and
    // recurse.
    std::string text = mediatest::readFragment(name);
    // Here EXPECT is used because the ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_FALSE(text.empty()) << "fragment not found: " << name;
    return text;
}

// The parameter is the name of a fragment file, so a failing run shows which fragment it belongs
// to.
class FragmentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FragmentTest, ReadsWithoutProblemsAndWritesTheSameTextAgain) {
    // The layouts name the collection of the audio fragment, so both are read together.
    const std::string xml = wrap(readFragment("70-audio.xml") + readFragment(GetParam()));
    auto read = readWithProblems(xml);
    // The message after the macro is evaluated just on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front().toUtf8();
    const std::string builder = writeBuilder(read.library);
    // The comparison is between two written texts, not with the fragment, which may be laid out
    // differently. The first write settles the form and the second must repeat it exactly.
    const std::string builderAgain = writeBuilder(readLibrary(builder));
    EXPECT_EQ(builderAgain, builder);
    // Writing the same library again catches a writer that changes the model while it works.
    EXPECT_EQ(writeBuilder(read.library), builder) << "writing twice gives the same text";
    const std::string app = writeApp(read.library);
    EXPECT_EQ(writeApp(readLibrary(app)), app);
}

// Each name becomes a test run of its own; a new fragment is covered by adding it to this list.
INSTANTIATE_TEST_SUITE_P(AudioTest, FragmentTest, ::testing::Values("70-audio.xml", "71-layouts.xml", "72-plans.xml"));

// The stable texts above would also pass if the reader lost something on every reading, so this
// test checks the model itself. The counts and names must be kept in step with the fragment file.
TEST(AudioTest, TheAudioFragmentFillsTheModel) {
    auto library = readLibrary(wrap(readFragment("70-audio.xml")));
    auto matthew = firstBook(library, 0);
    EXPECT_EQ(matthew->getAudioInfoList().size(), 2);
    EXPECT_EQ(matthew->getAudioForChapter(2)->getAudioFiles().size(), 2);
    EXPECT_EQ(matthew->getAudioSections().size(), 2);
    EXPECT_EQ(matthew->getAudioClips().size(), 1);
    EXPECT_EQ(firstBook(library, 1)->getAudioOnlyImageFilename(), u"psalms-cover.jpg");
    auto story = firstBook(library, 2);
    EXPECT_EQ(story->getStoryBookAudioMode(), StoryBookAudioMode::FILE_PER_PAGE);
    EXPECT_EQ(story->getAudioForChapter(1)->getDuration(), 8250);
    // The chapter config comes back as a pointer, so it is asserted before the lines below
    // dereference it.
    ASSERT_TRUE(story->getChapterConfig(1));
    EXPECT_EQ(story->getChapterConfig(1)->getImageFilename(), u"brebis-01.jpg");
    // The published character is a text and may hold letters; chapter 1 is shown as "1a".
    EXPECT_EQ(story->getChapterConfig(1)->getPublishedCharacter(), u"1a");
    EXPECT_EQ(story->getChapterConfig(2)->getImageFilename(), u"brebis-02.jpg");
}

} // namespace
} // namespace rizezivor
