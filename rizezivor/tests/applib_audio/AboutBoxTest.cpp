// The default about box of a library, its text variables, and the first collection's metadata.

#include "AudioLibrarySupport.h"

#include "common/appdef/Metadata.h"
#include "common/utils/StringManager.h"

namespace applib_audio {
namespace {

// Checks how the about text is stored with its variables and expanded only when it is shown, and
// where the library's first metadata comes from. The fixture inherits a library that is created
// anew for each test, so a test starts with no collections and adds what it needs. Building the
// box writes the template, and later reads fill it from the app name and the collections.
class AboutBoxTest : public AudioLibraryTest {
protected:
    void buildAboutBox() { library->buildAboutBox(common::StringManager::INSTANCE); }
};

TEST_F(AboutBoxTest, AboutBoxReplacesEarlierTextAndExpandsWhenShown) {
    library->getAbout().setText(String(u"Old text"));
    buildAboutBox();
    EXPECT_EQ(library->getAbout().getText(), u"<b>%app-name%</b>\r\n\r\n%copyright-all%");

    // The name and the collections arrive after the box is built, so expansion has to happen on
    // reading, not on building.
    library->setAppName(String(u"Good News"));
    auto first = addCollection(u"C01");
    first->getMetadata().addOrModifyItem(String(u"copyright-text"), String(u"Text (c) One"));
    auto second = addCollection(u"C02");
    second->getMetadata().addOrModifyItem(String(u"copyright-text"), String(u"Text (c) Two"));
    const String shown = library->getAboutText();
    EXPECT_TRUE(shown.startsWith(String(u"<b>Good News</b>\r\n\r\n"))) << shown.toUtf8();
    EXPECT_TRUE(shown.contains(u"Text (c) One")) << shown.toUtf8();
    EXPECT_TRUE(shown.contains(u"Text (c) Two")) << shown.toUtf8();
    EXPECT_FALSE(shown.contains(u"%")) << shown.toUtf8();
}

TEST_F(AboutBoxTest, PercentSignsThatNameNoVariableStay) {
    library->setAppName(String(u"Good News"));
    // The fourth pair is the sharpest: pairing signs from the left would take "% %" as a name and
    // leave app-name% behind.
    const std::vector<std::pair<const char16_t*, const char16_t*>> cases = {
        {u"10% and 20%", u"10% and 20%"},
        {u"10% and 20% of %app-name%", u"10% and 20% of Good News"},
        {u"%app-name% 50%", u"Good News 50%"},
        {u"5% %app-name%", u"5% Good News"},
        {u"%unknown%", u"%unknown%"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(library->processVariablesInText(String(text)), expected) << String(text).toUtf8();
    }
}

TEST_F(AboutBoxTest, FirstMetadataIsTheFirstCollectionsOwn) {
    EXPECT_EQ(library->getFirstMetadata(), nullptr);
    auto first = addCollection(u"C01");
    addCollection(u"C02");
    auto metadata = library->getFirstMetadata();
    ASSERT_NE(metadata, nullptr);
    // This compares addresses, so an equal copy of the metadata would fail.
    EXPECT_EQ(metadata.get(), &first->getMetadata());
}

} // namespace
} // namespace applib_audio
