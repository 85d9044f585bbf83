#include "rizezivor/tests/appdef/FeaturesTestSupport.h"

#include "common/features/Features.h"
#include "common/xml/XmlAttributes.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/EpubSettings.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace featurestest;

/// A handler fed element by element, as the parser would feed it inside a collection.
struct EpubReading {
    std::shared_ptr<AppLibrary> library = newLibrary();
    std::shared_ptr<BookCollection> collection =
        std::make_shared<BookCollection>(u"C01", common::TomewrightProgram::QELMO);
    RizezivorConfigHandler handler;

    EpubReading() { handler.setLibrary(library); }
    void epub() { handler.onStartElement(u"epub", common::XmlAttributes()); }
    void cover(const String& name) { handler.onEndElement(u"cover-filename", name); }
};

TEST(EpubTest, CoverFileNameGoesToTheCurrentBookElseCollection) {
    EpubReading reading;
    reading.cover(u"ignored.png"); // no epub yet
    reading.handler.setBookCollection(reading.collection);
    reading.epub();
    reading.cover(u"collection-cover.png");
    EXPECT_EQ(reading.collection->getEpubSettings().getCoverImageFilename(), u"collection-cover.png");

    auto book = std::make_shared<Book>();
    EXPECT_FALSE(book->hasEpubSettings());
    reading.handler.setBook(book);
    reading.epub();
    EXPECT_TRUE(book->hasEpubSettings());
    reading.handler.setBook(nullptr);
    // After the epub element has ended, a cover still goes to the settings last started.
    reading.cover(u"book-cover.png");
    EXPECT_EQ(book->getEpubSettings().getCoverImageFilename(), u"book-cover.png");
    EXPECT_EQ(reading.collection->getEpubSettings().getCoverImageFilename(), u"collection-cover.png");
    reading.cover(u"");
    EXPECT_EQ(book->getEpubSettings().getCoverImageFilename(), u"");
}

TEST(EpubTest, UnsafeCoverFileNameIsSkippedWithAProblem) {
    EpubReading reading;
    reading.handler.setBookCollection(reading.collection);
    reading.epub();
    reading.cover(u"cover.png");
    reading.cover(u"../../etc/cover.png");
    EXPECT_EQ(reading.collection->getEpubSettings().getCoverImageFilename(), u"cover.png");
    ASSERT_EQ(reading.handler.getProblems().size(), 1u);
    EXPECT_TRUE(reading.handler.getProblems()[0].contains(std::u16string_view(u"Unsafe file name")));
}

TEST(EpubTest, EpubSettingsElement) {
    EpubSettings settings;
    TestConfigWriter none(newLibrary(), false);
    none.writeEpubSettings(2, settings);
    settings.setCoverImageFilename(u"  ");
    none.writeEpubSettings(2, settings);
    EXPECT_EQ(none.text(), u"");

    settings.setCoverImageFilename(u"covers/Bible & Hymns <1>.png");
    TestConfigWriter builder(newLibrary(), false);
    builder.writeEpubSettings(2, settings);
    EXPECT_EQ(builder.text(), u"\r\n    <epub>\r\n      <cover-filename>covers/Bible &amp; Hymns &lt;1&gt;.png</cover-filename>\r\n"
                              u"    </epub>\r\n");
    TestConfigWriter app(newLibrary(), true);
    app.writeEpubSettings(2, settings);
    EXPECT_EQ(app.text(), u"<epub><cover-filename>covers/Bible &amp; Hymns &lt;1&gt;.png</cover-filename></epub>");
}

TEST(EpubTest, EpubFeaturesOnlyInTheBuilderForm) {
    auto library = newLibrary();
    common::Features& features = library->getConfig().getEpubFeatures();
    features.addOrModify(u"epub-cover-title", u"La Bible & moi");
    const int count = features.size();

    TestConfigWriter app(library, true);
    app.writeEpubFeatures();
    EXPECT_EQ(app.text(), u"");
    EXPECT_EQ(writeApp(library).find("type=\"epub\""), std::string::npos);

    TestConfigWriter builder(library, false);
    builder.writeEpubFeatures();
    const String text = builder.text();
    EXPECT_TRUE(text.startsWith(u"\r\n  <features type=\"epub\">\r\n")) << text.toUtf8();
    EXPECT_TRUE(text.contains(std::u16string_view(u"<feature name=\"epub-cover-title\" value=\"La Bible &amp; moi\"/>")));
    int lines = 0;
    for (int at = text.indexOf(u"<feature "); at >= 0; at = text.indexOf(u"<feature ", at + 1)) ++lines;
    EXPECT_EQ(lines, count); // every feature, none left out for matching a default

    // Read back from the app form, the configuration keeps its built-in EPUB features.
    auto fromApp = readLibrary(writeApp(library));
    EXPECT_TRUE(fromApp->getConfig().getEpubFeatures().isEqual(&newLibrary()->getConfig().getEpubFeatures()));
}

TEST(EpubTest, FragmentRoundTripIsStable) {
    const std::string xml = wrap(readFragment("12-epub.xml"));
    auto library = readLibrary(xml);
    EXPECT_EQ(library->getConfig().getEpubFeatures().getValue(u"epub-cover-title"), u"La Bible");
    EXPECT_EQ(library->getConfig().getEpubFeatures().getValue(u"epub-font-family"), u"Noto Serif");
    expectStableRoundTrips(xml);
}

} // namespace
} // namespace rizezivor
