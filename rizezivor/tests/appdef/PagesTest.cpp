// Pages of books in the app definition: chapter characters, page pictures and their motion,
// and the pictures that books, collections and tab types own.

#include "rizezivor/tests/appdef/AudioTestSupport.h"
#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/media/Image.h"
#include "common/media/ImageCollections.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageMotionType.h"
#include "common/media/ImageRect.h"
#include "common/media/Images.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace audiotest;

std::string inStoryBook(const std::string& body, const char* attributes = "id=\"S01\" type=\"story\"") {
    return wrap("<books id=\"C01\"><book " + std::string(attributes) + ">" + body + "</book></books>");
}

common::StringList problemsOf(const std::shared_ptr<AppLibrary>& library, const std::string& xml) {
    return mediatest::readWithProblems(xml, library).problems;
}

TEST(PagesTest, PagesGiveChapterCharactersPicturesAndMotion) {
    auto library = readLibrary(inStoryBook("<page num=\"0\" char=\"A\"/>"
                                      "<page num=\"2\" char=\"b\"><audio><filename>p2.mp3</filename></audio>"
                                      "<image-filename>p2.jpg</image-filename>"
                                      "<image-motion start=\"0 0 1 1\" end=\"0,25 0.25 0.5 0.5\"/></page>"));
    auto book = firstBook(library);
    EXPECT_EQ(book->getChapterConfig(0)->getPublishedCharacter(), u"A");
    auto page = book->getChapterConfig(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getPublishedCharacter(), u"b");
    EXPECT_EQ(page->getImageFilename(), u"p2.jpg") << "the audio has ended, so the picture is the page's";
    EXPECT_EQ(book->getAudioForChapter(2)->getAudioFile()->getFilename(), u"p2.mp3");
    auto motion = page->getImageMotion();
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->getMotionType(), common::ImageMotionType::CUSTOM);
    ASSERT_TRUE(motion->getEndRect());
    EXPECT_FLOAT_EQ(motion->getEndRect()->getLeft(), 0.25f) << "a comma counts as decimal point";
}

TEST(PagesTest, BadPageNumbersChangeNothingAndAreReported) {
    auto library = newLibrary();
    auto problems = problemsOf(library, inStoryBook("<page num=\"1\"/><page num=\"x2\" char=\"Z\"/><page num=\"-3\"/>"
                                               "<page char=\"Q\"/><image-filename>still-one.jpg</image-filename>"));
    auto book = firstBook(library);
    EXPECT_EQ(book->getChapterConfigs().size(), 1u) << "only page 1; no character was read from the bad pages";
    EXPECT_EQ(book->getChapterConfig(1)->getImageFilename(), u"still-one.jpg");
    EXPECT_EQ(problems.size(), 2u);
}

TEST(PagesTest, ABookDetailsFileNumbersItsPresetBook) {
    auto library = readLibrary(inStoryBook(""));
    auto collection = library->getBookCollections().get(0);
    auto book = firstBook(library);
    ConfigParser parser;
    parser.setLibrary(library);
    parser.setBookCollection(collection);
    parser.setBook(book);
    std::istringstream input("<book-details><page num=\"3\" char=\"c\"><audio><filename>p3.mp3</filename>"
                             "</audio></page></book-details>");
    parser.setInputStream(input);
    ASSERT_TRUE(parser.parse());
    EXPECT_EQ(book->getChapterConfig(3)->getPublishedCharacter(), u"c");
    ASSERT_TRUE(book->getAudioForChapter(3));
    EXPECT_EQ(book->getAudioForChapter(3)->getAudioFile()->getFilename(), u"p3.mp3");
}

TEST(PagesTest, PicturesOfPagesBelongOnlyToStoryBooks) {
    auto library = readLibrary(inStoryBook("<page num=\"1\"><image-filename>p1.jpg</image-filename>"
                                      "<image-motion start=\"0 0 1 1\" end=\"0 0 0.5 0.5\"/></page>",
                                      "id=\"MAT\""));
    auto book = firstBook(library);
    auto config = book->getChapterConfig(1);
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->getImageFilename().isEmpty() || config->getImageFilename().isNull());
    EXPECT_TRUE(config->getImageMotion()) << "the motion is kept";
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) {
                  w.writePageConfig(0, 1, *book, u"", nullptr, u"p1.jpg", config->getImageMotion().get());
              }),
              "<page num=\"1\"></page>")
        << "neither is written for a book that is not a story book";
}

TEST(PagesTest, PageIsWrittenWithAudioPictureAndMotion) {
    auto library = readLibrary(inStoryBook(""));
    auto book = firstBook(library);
    AudioInfo audio;
    audio.setChapterNumber(1);
    audio.getAudioFile()->setFilename(u"p1.mp3");
    common::ImageMotion motion(std::make_shared<common::ImageRect>(0.f, 0.f, 100.f, 100.f),
                               std::make_shared<common::ImageRect>(10.5f, 0.f, 50.f, 50.f));
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) {
                  w.writePageConfig(1, 1, *book, u"i&v", &audio, u"a&b<c>.jpg", &motion);
              }),
              "<page num=\"1\" char=\"i&amp;v\"><audio><f>p1.mp3</f></audio>"
              "<image-filename>a&amp;b&lt;c&gt;.jpg</image-filename>"
              "<image-motion start=\"0 0 100 100\" end=\"10.500 0 50 50\"/></page>");
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writePageConfig(0, 4, *book, u"", nullptr, u"", nullptr); }),
              "<page num=\"4\"></page>")
        << "an empty page is still written";
}

TEST(PagesTest, MotionRectanglesThatAreNotFourNumbersAreWrittenEmpty) {
    auto library = readLibrary(inStoryBook("<page num=\"1\"><image-motion start=\"1 2 3\" end=\"0 0 1 1\"/></page>"
                                      "<page num=\"2\"><image-motion start=\"0 0 1 1\"/></page>"));
    auto book = firstBook(library);
    auto motion = book->getChapterConfig(1)->getImageMotion();
    ASSERT_TRUE(motion);
    EXPECT_FALSE(motion->getStartRect());
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) { w.writeImageMotion(0, motion.get()); }),
              "<image-motion start=\"\" end=\"0 0 1 1\"/>");
    EXPECT_FALSE(book->getChapterConfig(2)) << "a motion without end attribute makes nothing";
    common::ImageMotion none;
    EXPECT_EQ(writeCompact(library, [&](RizezivorConfigWriter& w) {
                  w.writeImageMotion(0, &none);
                  w.writeImageMotion(0, nullptr);
                  w.writeImageFilename(0, u" ");
              }),
              "");
}

TEST(PagesTest, LoadedBooksWriteTheIntroductionFirstThenTheirChapters) {
    auto library = readLibrary(inStoryBook(""));
    auto book = firstBook(library);
    book->getOrAddChapter(2)->setPublishedChapterCharacter(u"ii");
    book->getOrAddChapter(1);
    book->getIntroduction();
    const std::string text = writeCompact(library, [&](RizezivorConfigWriter& w) { w.writePageConfigs(0, *book); });
    if (book->hasIntroduction()) {
        EXPECT_EQ(text.rfind("<page num=\"0\">", 0), 0u) << text;
    }
    const auto one = text.find("<page num=\"1\">");
    const auto two = text.find("<page num=\"2\" char=\"ii\">");
    ASSERT_NE(one, std::string::npos) << text;
    ASSERT_NE(two, std::string::npos) << text;
    EXPECT_LT(one, two);
}

TEST(PagesTest, ImagesInsideABookAreTheBooksWhateverTheirType) {
    auto library = readLibrary(inStoryBook("<images type=\"illustration\"><image><filename>fig1.png</filename></image>"
                                      "</images>",
                                      "id=\"MAT\""));
    auto book = firstBook(library);
    ASSERT_EQ(book->getImages().size(), 1);
    EXPECT_EQ(book->getImages().get(0)->getFilename(), u"fig1.png");
    auto illustrations = library->getConfig().getIllustrations();
    EXPECT_TRUE(!illustrations || illustrations->isEmpty());
}

TEST(PagesTest, TextOnImagePicturesAreWrittenOnlyForTheAppWithTheFeatureOn) {
    auto library = newLibrary();
    auto& collections = library->getConfig().getImageCollections();
    auto background = collections.getImages(u"background");
    if (!background) background = collections.add(u"background");
    background->add()->setFilename(u"sky.jpg");
    auto section = [&](bool forApp) {
        SectionWriter writer(library);
        writer.setForApp(forApp);
        writer.setFormatted(false);
        writer.setMultiLine(false);
        writer.writeTextOnImageImages();
        return writer.getXmlAsString().toUtf8();
    };
    library->getConfig().getFeatures().addOrModify(u"text-on-image", u"false");
    EXPECT_EQ(section(true), "");
    library->getConfig().getFeatures().addOrModify(u"text-on-image", u"true");
    EXPECT_NE(section(true).find("sky.jpg"), std::string::npos) << section(true);
    EXPECT_EQ(section(false), "");
}

} // namespace
} // namespace rizezivor
