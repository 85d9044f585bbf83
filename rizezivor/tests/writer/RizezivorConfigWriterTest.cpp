#include "rizezivor/writer/RizezivorConfigWriter.h"

#include "common/config/Translations.h"
#include "common/lang/Create.h"
#include "common/parser/ConfigTag.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/config/ConfigParser.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::ConfigTag;
using common::ConfigWriter;
using common::String;
using common::TomewrightProgram;

std::shared_ptr<AppLibrary> makeLibrary() {
    auto library = common::create<AppLibrary>(TomewrightProgram::TOLVE);
    library->getConfig().setProgram(TomewrightProgram::TOLVE);
    return library;
}

std::shared_ptr<AppLibrary> sampleLibrary() {
    auto library = makeLibrary();
    library->setProjectName(u"Gospels & <Psalms>");
    library->setProjectDescription(u"");
    library->setProjectGroup(u"Group \"A\"");
    library->setDatabaseFilename(u"data.sqlite");
    library->setDataCompressed(false);
    return library;
}

std::shared_ptr<AppLibrary> readBack(const String& xml) {
    auto library = makeLibrary();
    ConfigParser parser;
    parser.setLibrary(library);
    EXPECT_TRUE(parser.parseString(xml)) << parser.getErrorMessage().toUtf8();
    return library;
}

bool contains(const String& xml, std::u16string_view part) { return xml.view().find(part) != std::u16string_view::npos; }

// The frame's own lines; the sections of the areas between them have tests of their own.
TEST(RizezivorConfigWriterTest, BuilderFormIsIndentedWithProjectLines) {
    RizezivorConfigWriter writer(sampleLibrary(), u"12.1", nullptr);
    String xml = writer.getConfigXml(false, ConfigWriter::FOR_TOMEWRIGHT);
    EXPECT_TRUE(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                               u"<app-definition type=\"TOLVE\" program-version=\"12.1\">\r\n"
                               u"  <project-name>Gospels &amp; &lt;Psalms&gt;</project-name>\r\n"
                               u"  <project-description></project-description>\r\n"
                               u"  <project-group>Group &quot;A&quot;</project-group>\r\n"
                               u"\r\n"))
        << xml.toUtf8();
    EXPECT_TRUE(contains(xml, u"\r\n  <compression enabled=\"false\"/>\r\n"));
    EXPECT_FALSE(contains(xml, u"database-filename"));
    EXPECT_TRUE(xml.endsWith(u"\r\n</app-definition>\r\n"));
    EXPECT_TRUE(writer.isForTomewright());
}

TEST(RizezivorConfigWriterTest, AppFormIsOneLineWithDatabaseFile) {
    auto library = sampleLibrary();
    library->getAppNames().add(u"en", u"Tom's Bible");
    RizezivorConfigWriter writer(library, u"", nullptr);
    String xml = writer.getConfigXml(true, ConfigWriter::FOR_APP);
    EXPECT_TRUE(xml.startsWith(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><app-definition type=\"TOLVE\">"
                               u"<app-name lang=\"en\">Tom&apos;s Bible</app-name>"))
        << xml.toUtf8();
    EXPECT_TRUE(contains(xml, u"<compression enabled=\"false\"/><database-filename>data.sqlite</database-filename>"));
    EXPECT_FALSE(contains(xml, u"project-name"));
    EXPECT_FALSE(contains(xml, u"\n"));
    EXPECT_TRUE(xml.endsWith(u"</app-definition>"));
    EXPECT_TRUE(writer.isObfuscated());
    EXPECT_TRUE(writer.isForApp());
}

TEST(RizezivorConfigWriterTest, BothFormsReadBackAndWriteTheSameText) {
    for (int target : {ConfigWriter::FOR_APP, ConfigWriter::FOR_TOMEWRIGHT, 7}) {
        RizezivorConfigWriter writer(sampleLibrary(), u"12.1", nullptr);
        String first = writer.getConfigXml(false, target);
        auto copy = readBack(first);
        EXPECT_EQ(copy->getProgramVersion(), u"12.1");
        EXPECT_EQ(copy->getConfig().getProgram(), TomewrightProgram::TOLVE);
        EXPECT_FALSE(copy->isDataCompressed());
        RizezivorConfigWriter again(copy, u"12.1", nullptr);
        EXPECT_EQ(again.getConfigXml(false, target), first) << target;
    }
    // The builder form keeps the project lines, the app form the database file.
    auto fromBuilder = readBack(RizezivorConfigWriter(sampleLibrary(), u"", nullptr).getConfigXml(false, 0));
    EXPECT_EQ(fromBuilder->getProjectName(), u"Gospels & <Psalms>");
    EXPECT_EQ(fromBuilder->getProjectGroup(), u"Group \"A\"");
    EXPECT_EQ(fromBuilder->getDatabaseFilename(), u"");
    auto fromApp = readBack(RizezivorConfigWriter(sampleLibrary(), u"", nullptr).getConfigXml(false, 1));
    EXPECT_EQ(fromApp->getProjectName(), u"");
    EXPECT_EQ(fromApp->getDatabaseFilename(), u"data.sqlite");
}

TEST(RizezivorConfigWriterTest, ProgramVersionAndCompressionRules) {
    auto library = makeLibrary();
    library->setProgramVersion(u"3.0");
    RizezivorConfigWriter blank(library, u" ", nullptr);
    String xml = blank.getConfigXml(false, ConfigWriter::FOR_APP);
    EXPECT_EQ(xml.view().find(u"program-version"), std::u16string_view::npos);
    EXPECT_EQ(xml.view().find(u"compression"), std::u16string_view::npos);
    EXPECT_EQ(library->getProgramVersion(), u"3.0");
    RizezivorConfigWriter set(library, u"4.0", nullptr);
    set.getConfigXml(false, ConfigWriter::FOR_APP);
    EXPECT_EQ(library->getProgramVersion(), u"4.0");
}

// A text that holds the characters "&amp;" is written so that it reads back as the same text.
TEST(RizezivorConfigWriterTest, EscapingKeepsALiteralEntityText) {
    auto library = makeLibrary();
    library->setProjectName(u"A &amp; B & 'C'");
    String xml = RizezivorConfigWriter(library, u"", nullptr).getConfigXml(false, ConfigWriter::FOR_TOMEWRIGHT);
    EXPECT_TRUE(contains(xml, u"<project-name>A &amp;amp; B &amp; &apos;C&apos;</project-name>")) << xml.toUtf8();
    EXPECT_EQ(readBack(xml)->getProjectName(), u"A &amp; B & 'C'");
    EXPECT_EQ(RizezivorConfigWriter::encodeAmpForXml(u"A &amp; B & <C>"), u"A &amp;amp; B &amp; <C>");
}

TEST(RizezivorConfigWriterTest, TagsUseShortFormsInTheAppFormOnly) {
    RizezivorConfigWriter writer(makeLibrary(), u"", nullptr);
    writer.setForApp(true);
    EXPECT_EQ(writer.getTag(ConfigTag::FEATURE), u"e");
    EXPECT_EQ(writer.getTag(ConfigTag::FEATURES), u"features");
    EXPECT_EQ(writer.getTag(RizezivorConfigTag::NAME), u"n");
    EXPECT_EQ(writer.getTag(RizezivorConfigTag::BOOKS), u"books");
    writer.setForApp(false);
    EXPECT_EQ(writer.getTag(ConfigTag::FEATURE), u"feature");
    EXPECT_EQ(writer.getTag(RizezivorConfigTag::NAME), u"name");
    EXPECT_EQ(ConfigWriter::openTag(u"x"), u"<x>");
    EXPECT_EQ(ConfigWriter::closeTag(u"x"), u"</x>");
}

} // namespace
} // namespace rizezivor
