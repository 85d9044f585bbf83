// Packages written by python-docx at test time, opened from their ZIP files and read part by
// part: styles to markers, runs to spans (also runs whose on/off properties are switched off),
// tables, footnotes, lists, pictures with their rotations, links, chapters and the caps.
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxPackageReader.h"

#include "common/writer/docx/DocxProps.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

using common::String;
using rizezivor::DocxPackageReader;

namespace {

std::string gFolder;

class DocxPackageReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gFolder = ::testing::TempDir() + "docx-fixtures";
        const char* source = std::getenv("KAV_SOURCE_DIR");
        const std::string script = std::string(source ? source : ".") + "/rizezivor/tests/docx/make_fixtures.py";
        const std::string command = "mkdir -p '" + gFolder + "' && /usr/bin/python3 '" + script + "' '" + gFolder + "'";
        sReady = std::system(command.c_str()) == 0;
    }

    void SetUp() override {
        if (!sReady) GTEST_FAIL() << "python3-docx could not write the fixtures (scripts/install-deps installs it)";
    }

    /// The package's elements as SFM lines, one text, "|" between lines.
    static String read(const char* name, DocxPackageReader& reader) {
        auto markers = std::make_shared<rizezivor::Markers>();
        markers->addDefaultUsfmMarkers();
        reader.setMarkers(markers);
        EXPECT_TRUE(reader.read(String::fromUtf8(gFolder + "/" + name))) << reader.getErrorMessage().toUtf8();
        String lines(u"");
        for (const auto& element : *reader.getElements()) {
            if (!lines.isEmpty()) lines += u"|";
            lines += element->getAsString();
        }
        return lines;
    }

    static inline bool sReady = false;
};

TEST_F(DocxPackageReaderTest, RunsBecomeSpansAndSwitchedOffPropertiesMakeNone) {
    DocxPackageReader reader;
    EXPECT_EQ(read("runs.docx", reader),
              u"\\c 1|\\s1 Opening|\\m plain \\bd bold\\bd*\\it italic\\it*\\bdit both\\bdit*\\ul under\\ul*notboldnotunder"
              u"|\\b|\\pc middle|\\m typed \\v 3 backslash");
    EXPECT_EQ(reader.getProps()->getTitle(), u"Runs & more");
    EXPECT_EQ(reader.getDocumentParser().getBookType(), rizezivor::BookType::DEFAULT);
}

TEST_F(DocxPackageReaderTest, TableRowGathersItsCellsAndSkipsAnEmptyOne) {
    DocxPackageReader reader;
    EXPECT_EQ(read("table.docx", reader), u"\\c 1|\\tr \\tc1 onetwo\\tc2 three");
}

TEST_F(DocxPackageReaderTest, PictureKeepsItsNegativeRotationAndLinksAreAllowlisted) {
    DocxPackageReader reader;
    EXPECT_EQ(read("links.docx", reader), u"\\c 1|\\m see [site](https://example.org/a)bad|\\m \\fig image1.png \\fig*|\\video Film");
    const auto& transforms = reader.getDocumentParser().getImageTransforms();
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0].getFilename(), u"image1.png");
    EXPECT_DOUBLE_EQ(transforms[0].getRotation(), -90.0);
    EXPECT_TRUE(reader.getDocumentParser().hasVideo());
}

TEST_F(DocxPackageReaderTest, OrderedListStartsOnceAndOverrideLevelsAreLeftAside) {
    DocxPackageReader reader;
    EXPECT_EQ(read("lists.docx", reader), u"\\c 1|\\zon1 3|\\zoli1 first|\\zoli1 second");
}

TEST_F(DocxPackageReaderTest, ChapterNumberAfterPageBreakGivesOneNumber) {
    DocxPackageReader reader;
    EXPECT_EQ(read("chapters.docx", reader), u"\\c 1|\\m In the beginning|\\c 5|\\m Later");
}

TEST_F(DocxPackageReaderTest, FootnoteReferenceCarriesTheFirstParagraph) {
    DocxPackageReader reader;
    EXPECT_EQ(read("notes.docx", reader), u"\\c 1|\\m text\\f + \\ft First part.\\f*");
    ASSERT_TRUE(reader.getFootnotes()->getFromId(u"1"));
    EXPECT_EQ(reader.getFootnotes()->getFromId(u"1")->getElements().size(), 2);
}

TEST_F(DocxPackageReaderTest, EmptyDocumentIsAnOrdinaryBookWithoutElements) {
    DocxPackageReader reader;
    EXPECT_EQ(read("empty.docx", reader), u"");
    EXPECT_EQ(reader.getDocumentParser().getBookType(), rizezivor::BookType::DEFAULT);
}

TEST_F(DocxPackageReaderTest, OversizedPartAndMissingFileFailWithClearErrors) {
    DocxPackageReader bomb;
    EXPECT_FALSE(bomb.read(String::fromUtf8(gFolder + "/bomb.docx")));
    EXPECT_NE(bomb.getErrorMessage().indexOf(u"word/document.xml"), -1) << bomb.getErrorMessage().toUtf8();
    DocxPackageReader missing;
    EXPECT_FALSE(missing.read(String::fromUtf8(gFolder + "/none.docx")));
    EXPECT_FALSE(missing.getErrorMessage().isEmpty());
}

} // namespace
