// The picture above a chapter: the chapter's own image, else its audio's, else the book's
// audio-only image; named plainly and with the collection's and book's prefix.

#include "BookAudioTestSupport.h"

#include "common/media/ImageMotion.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/Reference.h"

namespace {

using bookaudiotest::AudioBookFixture;
using common::String;

class TopImage : public AudioBookFixture {
protected:
    void SetUp() override {
        AudioBookFixture::SetUp();
        // Registering the collection is what gives the full names below their "C01-GEN-" prefix; a
        // book of an unregistered collection gets none.
        registerCollection();
        book = loadBook("GEN", booktest::sfm("GEN", {1, 2, 3, 4}, true));
    }
    std::shared_ptr<rizezivor::Chapter> chapter(int number) { return book->getChapter(number); }
    // Folds both names into one pair, so that a single comparison checks the plain and the full
    // name and a failure prints both.
    static std::pair<std::string, std::string> names(const app::Book::TopImageFilename& image) {
        return {image.name.toUtf8(), image.fullname.toUtf8()};
    }
    using Names = std::pair<std::string, std::string>;

    std::shared_ptr<app::Book> book;
};

TEST_F(TopImage, ChapterAudioAndBookImagesInThatOrder) {
    chapter(3)->setImageFilename(u"c3.jpg");
    auto audio2 = addChapterAudio(book, 2, {});
    audio2->setImageFilename(u"audio2.jpg");
    auto audio4 = addChapterAudio(book, 4, {});
    audio4->setImageFilename(u"audio4.jpg");
    // Chapter 4 now has two candidates, the audio's own image and that of its section, which is
    // the one expected to win.
    auto section = std::make_shared<rizezivor::AudioSection>();
    section->setImageFilename(u"section4.jpg");
    audio4->setAudioSection(section);

    EXPECT_EQ(names(book->getTopImageFilename(3)), Names("c3.jpg", "C01-GEN-c3.jpg"));
    EXPECT_EQ(names(book->getTopImageFilename(2)), Names("audio2.jpg", "C01-GEN-audio2.jpg"));
    EXPECT_EQ(names(book->getTopImageFilename(4)), Names("section4.jpg", "C01-GEN-section4.jpg")) << "section first";
    EXPECT_EQ(names(book->getTopImageFilename(1)), Names("", "")) << "no picture at all";
    EXPECT_EQ(names(book->getTopImageFilename(9)), Names("", "")) << "no such chapter";

    EXPECT_TRUE(book->hasTopImage(3));
    // The two methods differ on purpose of this check: getTopImageFilename(2) gives audio2.jpg,
    // yet hasTopImage(2) is false.
    EXPECT_FALSE(book->hasTopImage(2)) << "an audio picture does not count for the test";
    EXPECT_FALSE(book->hasTopImage(1));

    book->getLibBook()->setAudioOnlyImageFilename(u"cover.png");
    // The introduction, a chapter without a picture and a chapter that does not exist: the book's
    // image stands in for each of them, and here hasTopImage agrees.
    for (int number : {0, 1, 9}) {
        EXPECT_TRUE(book->hasTopImage(number)) << number;
        EXPECT_EQ(names(book->getTopImageFilename(number)), Names("cover.png", "C01-GEN-cover.png")) << number;
    }
    EXPECT_EQ(names(book->getTopImageFilename(3)), Names("c3.jpg", "C01-GEN-c3.jpg")) << "own picture first";
}

TEST_F(TopImage, IntroductionAndBookTabs) {
    book->getIntroduction()->setImageFilename(u"intro.jpg");
    EXPECT_TRUE(book->hasTopImage(0));
    EXPECT_EQ(names(book->getTopImageFilename(0)), Names("intro.jpg", "C01-GEN-intro.jpg"));
    book->getLibBook()->setBookTab(true);
    book->getLibBook()->setTabTypeId(u"notes");
    // For a book tab the type id goes between the book's id and the file name; the plain name
    // stays as it was.
    EXPECT_EQ(names(book->getTopImageFilename(0)), Names("intro.jpg", "C01-GEN-notes-intro.jpg"));
}

TEST_F(TopImage, WithoutAKnownCollectionTheFullNameIsThePlainName) {
    // The stray book has another collection id but shares the library book, so the image set on
    // chapter 3 in the next line is seen through it as well.
    auto stray = std::make_shared<app::Book>(u"C99", context, book->getLibBook());
    chapter(3)->setImageFilename(u"c3.jpg");
    EXPECT_EQ(names(stray->getTopImageFilename(3)), Names("c3.jpg", "c3.jpg"));
}

TEST_F(TopImage, NamesThatCouldLeaveTheFolderGiveNoPicture) {
    // A parent step at the start, an absolute path, and a path that enters one folder but climbs
    // two. Both names come back empty, not just the full one.
    for (const char16_t* bad : {u"../c3.jpg", u"/etc/c3.jpg", u"pics/../../c3.jpg"}) {
        chapter(3)->setImageFilename(bad);
        EXPECT_EQ(names(book->getTopImageFilename(3)), Names("", "")) << String(bad).toUtf8();
    }
    // A subfolder alone is accepted, and the prefix goes in front of the whole path, not of its
    // last part.
    chapter(3)->setImageFilename(u"pics/c3.jpg");
    EXPECT_EQ(names(book->getTopImageFilename(3)), Names("pics/c3.jpg", "C01-GEN-pics/c3.jpg"));
}

TEST_F(TopImage, ImageMotionOfChaptersAndIntroduction) {
    auto motion = std::make_shared<common::ImageMotion>();
    chapter(2)->setImageMotion(motion);
    EXPECT_TRUE(book->hasImageMotion(2));
    EXPECT_EQ(book->getImageMotion(2), motion);
    EXPECT_FALSE(book->hasImageMotion(1));
    EXPECT_EQ(book->getImageMotion(1), nullptr);
    EXPECT_FALSE(book->hasImageMotion(9));
    EXPECT_EQ(book->getImageMotion(9), nullptr);
    // Number 0 stands for the introduction, which has no motion until the next line sets one.
    EXPECT_FALSE(book->hasImageMotion(0));
    book->getIntroduction()->setImageMotion(motion);
    EXPECT_TRUE(book->hasImageMotion(0));

    auto noIntro = loadBook("EXO", booktest::sfm("EXO", {1}));
    EXPECT_FALSE(noIntro->hasImageMotion(0));
    EXPECT_EQ(noIntro->getImageMotion(0), nullptr);
    // Checked after both queries, since it is their side effect that is looked for.
    EXPECT_FALSE(noIntro->getLibBook()->hasIntroduction()) << "asking made no introduction";
}

}  // namespace
