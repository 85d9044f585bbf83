#include "rizezivor/tests/appdef/ScriptureTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/style/Style.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace scripturetest;

const std::string STUDY_NOTES =
    "<resource-collections><resource-collection id=\"R1\" lang=\"en\" code=\"TyndaleStudyNotes\">"
    "<filename>notes.sfm</filename></resource-collection>"
    "<resource-collection id=\"R2\" code=\"BiblicaStudyNotesKeyTerms\"/></resource-collections>";

TEST(ResourcesTest, ReadsTheCollectionsOfTheFragment) {
    auto library = readLibrary(wrap(featurestest::readFragment("81-resources.xml")));
    ASSERT_TRUE(library->hasResourceCollections());
    auto& collections = library->getResourceCollections();
    ASSERT_EQ(collections.size(), 2);
    ResourceCollection& notes = *collections.get(0);
    EXPECT_EQ(notes.getId(), u"R01");
    EXPECT_EQ(notes.getLanguage(), u"en");
    EXPECT_EQ(notes.getCollectionCode(), u"TyndaleStudyNotes");
    EXPECT_EQ(notes.getResourceType(), ResourceType::STUDY_NOTES);
    EXPECT_EQ(notes.getTitle(), u"Tyndale Study Notes");
    EXPECT_EQ(notes.getFilename(), u"tyndale-study-notes.sfm");
    EXPECT_EQ(notes.getFeatures().getValue(u"block-display"), u"collapsible");
    ASSERT_TRUE(notes.getStyles().getStyle(u"resource.title"));
    EXPECT_EQ(notes.getStyles().getStyle(u"resource.title")->getPropertyValue(u"font-family"), u"Noto Serif");
    EXPECT_EQ(collections.get(1)->getResourceType(), ResourceType::DICTIONARY);
    EXPECT_EQ(collections.getFeatures().getValue(u"block-display"), u"always-open");
    // The list's features and styles do not leak into the app's.
    EXPECT_FALSE(library->getAppConfig().getStyles().getStyle(u"resource.title"));
}

TEST(ResourcesTest, FragmentSurvivesRoundTripsInBothForms) {
    std::string builder;
    expectStableBuilderRoundTrip(wrap(featurestest::readFragment("81-resources.xml")), &builder);
    EXPECT_NE(builder.find("<resource-collection id=\"R02\" lang=\"fr\" code=\"BiblicaStudyNotesKeyTerms\">"),
              std::string::npos);
}

TEST(ResourcesTest, WritesOptionalPartsOnlyWhenSet) {
    auto library = newLibrary();
    library->getResourceCollections().add(u"R9");
    EXPECT_EQ(element(writeApp(library), "resource-collections"),
              "<resource-collections><resource-collection id=\"R9\"><filename></filename></resource-collection>"
              "</resource-collections>");
    EXPECT_EQ(writeApp(newLibrary()).find("resource-collections"), std::string::npos);
}

TEST(ResourcesTest, BlankIdMakesNoCollectionAndItsChildrenAreSkipped) {
    auto library = readLibrary(wrap("<resource-collections><resource-collection id=\" \"><title>T</title>"
                                    "<features type=\"resource\"><feature name=\"x\" value=\"1\"/></features>"
                                    "</resource-collection></resource-collections>"));
    EXPECT_FALSE(library->hasResourceCollections());
}

TEST(ResourcesTest, SettingsOfABookCollectionFollowTheStudyNotes) {
    auto library = readLibrary(wrap(STUDY_NOTES +
                                    "<books id=\"C01\"><resource-config>"
                                    "<resource-collection-config id=\"R1\" available=\"false\"/>"
                                    "<resource-collection-config id=\"R1\" display=\"yes\"/>"
                                    "<resource-collection-config id=\"R2\" available=\"true\"/>"
                                    "</resource-config></books>"
                                    "<resource-collection-config id=\"R1\" available=\"maybe\"/>"));
    auto collection = library->getBookCollection(u"C01");
    ASSERT_TRUE(collection);
    auto& settings = collection->getResourceConfig();
    // R2 is a dictionary: its setting does not survive the end of the document.
    ASSERT_EQ(settings.getCollectionConfigList().size(), 1);
    EXPECT_EQ(settings.getCollectionConfig(0)->getId(), u"R1");
    EXPECT_FALSE(settings.getCollectionConfig(0)->isAvailable());
    EXPECT_TRUE(settings.getCollectionConfig(0)->isDisplayed());
    std::string builder = writeBuilder(library);
    EXPECT_NE(builder.find("<resource-config>\r\n      <resource-collection-config id=\"R1\" available=\"false\" "
                           "display=\"true\"/>\r\n    </resource-config>"),
              std::string::npos)
        << builder;
}

TEST(ResourcesTest, FlagsFollowTheirDefaultsForUnknownTexts) {
    auto library = readLibrary(wrap(STUDY_NOTES + "<books id=\"C01\"><resource-config>"
                                                  "<resource-collection-config id=\"R1\" available=\"maybe\" display=\"maybe\"/>"
                                                  "</resource-config></books>"));
    auto setting = library->getBookCollection(u"C01")->getResourceConfig().getCollectionConfig(0);
    EXPECT_TRUE(setting->isAvailable());
    EXPECT_FALSE(setting->isDisplayed());
}

TEST(ResourcesTest, WithoutResourceCollectionsEverySettingIsDropped) {
    auto library = readLibrary(wrap("<books id=\"C01\"><resource-config><resource-collection-config id=\"R1\"/>"
                                    "</resource-config></books>"));
    EXPECT_TRUE(library->getBookCollection(u"C01")->getResourceConfig().isEmpty());
    EXPECT_EQ(writeBuilder(library).find("resource-config"), std::string::npos);
}

TEST(ResourcesTest, StudyNotesWithoutASettingGetOneAtTheEnd) {
    auto library = readLibrary(wrap(STUDY_NOTES + "<books id=\"C01\"/>"));
    auto& settings = library->getBookCollection(u"C01")->getResourceConfig();
    ASSERT_EQ(settings.getCollectionConfigList().size(), 1);
    EXPECT_TRUE(settings.getCollectionConfig(0)->isAvailable());
    EXPECT_FALSE(settings.getCollectionConfig(0)->isDisplayed());
}

TEST(ResourcesTest, ValuesWithMarkupCharactersSurvive) {
    auto library = newLibrary();
    auto collection = library->getResourceCollections().add(u"R\"1&");
    collection->setLanguage(u"en<x>");
    collection->setCollectionCode(u"A'B");
    collection->setTitle(u"Notes & <more>");
    collection->setFilename(u"a&b.sfm");
    for (bool forApp : {false, true}) {
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        ASSERT_EQ(again->getResourceCollections().size(), 1);
        const ResourceCollection& read = *again->getResourceCollections().get(0);
        EXPECT_EQ(read.getId(), u"R\"1&");
        EXPECT_EQ(read.getLanguage(), u"en<x>");
        EXPECT_EQ(read.getCollectionCode(), u"A'B");
        EXPECT_EQ(read.getTitle(), u"Notes & <more>");
        EXPECT_EQ(read.getFilename(), u"a&b.sfm");
    }
}

TEST(ResourcesTest, UnsafeFileNameIsReportedAndSkipped) {
    auto read = readWithProblems(wrap("<resource-collections><resource-collection id=\"R1\">"
                                      "<filename>../../etc/passwd</filename><title>T</title>"
                                      "</resource-collection></resource-collections>"));
    ASSERT_TRUE(read.ok);
    const ResourceCollection& collection = *read.library->getResourceCollections().get(0);
    EXPECT_TRUE(collection.getFilename().isNull() || collection.getFilename().isEmpty());
    EXPECT_EQ(collection.getTitle(), u"T");
    EXPECT_NE(allProblems(read.problems).find("Unsafe file name"), std::string::npos);
}

} // namespace
} // namespace rizezivor
