/*
 * Checks the small building blocks of an EPUB without a writer: the lookup of media types, the
 * state tests of a content item, and the clip times and lines of a SMIL file.
 */
#include "common/text/Exceptions.h"
#include "common/writer/epub/EpubContentItem.h"
#include "common/writer/epub/EpubMediaType.h"
#include "common/writer/epub/EpubSmil.h"

#include <gtest/gtest.h>

using common::EpubContentItem;
using common::EpubMediaType;
using common::EpubSmil;
using common::String;

namespace {

// The lookup by MIME type has three outcomes: NONE for a null or empty string, the constant for an
// exact match, and no value for the rest, which includes a known type in other case. The lookup by
// constant name throws instead.
TEST(EpubModelTest, MediaTypeLookup) {
    EXPECT_EQ(EpubMediaType::fromString(String()), EpubMediaType::NONE);
    EXPECT_EQ(EpubMediaType::fromString(u""), EpubMediaType::NONE);
    EXPECT_EQ(EpubMediaType::fromString(u"application/xhtml+xml"), EpubMediaType::XHTML);
    EXPECT_FALSE(EpubMediaType::fromString(u"Image/PNG").has_value());
    EXPECT_FALSE(EpubMediaType::fromString(u"image/tiff").has_value());
    EXPECT_EQ(EpubMediaType::valueOf("TABLE_OF_CONTENTS").getMimeType(), String(u"application/x-dtbncx+xml"));
    // The ordinal follows the order of the constants, so adding one before this breaks the check.
    EXPECT_EQ(EpubMediaType::TABLE_OF_CONTENTS.ordinal(), 9);
    EXPECT_THROW(EpubMediaType::valueOf("XHTML5"), common::InvalidArgumentException);
}

TEST(EpubModelTest, ContentItemTests) {
    EpubContentItem item;
    EXPECT_FALSE(item.hasMediaType());
    EXPECT_FALSE(item.isXhtml());
    EXPECT_EQ(item.getProperties(), String(u""));
    item.setMediaType(EpubMediaType::XHTML);
    EXPECT_TRUE(item.isXhtml());
    // An item can lose its type again, and isXhtml() must cope with that.
    item.setMediaType(std::nullopt);
    EXPECT_FALSE(item.hasMediaType());
    EXPECT_FALSE(item.isXhtml());
    // Content of spaces alone counts as none.
    item.setContent(u"   ");
    EXPECT_FALSE(item.hasContent());
    item.setMediaOverlay(u"");
    EXPECT_FALSE(item.hasMediaOverlay());
    item.setFileToCopy(u"a.png");
    EXPECT_TRUE(item.hasFileToCopy());
}

// Milliseconds become seconds without trailing zeros: 2050 gives 2.05 and 61000 gives 61, with no
// point. The last case is the largest 32-bit int.
TEST(EpubModelTest, ClipTimes) {
    const std::pair<int, const char16_t*> cases[] = {
        {1500, u"1.5"}, {1234, u"1.234"}, {2050, u"2.05"}, {61000, u"61"}, {0, u"0"}, {-1500, u"-1.5"}, {1, u"0.001"},
        {2147483647, u"2147483.647"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(EpubSmil::formatAsSeconds(ms), String(text)) << ms;
}

TEST(EpubModelTest, SmilLinesAreEscaped) {
    EpubSmil smil;
    smil.setTextFilename(u"c01.xhtml");
    smil.addItem(u"c01.xhtml#v1", u"c01.mp3", 0, 2500);
    smil.addItem(u"c01.xhtml#v2", u"Tom & \"Jerry\".mp3", 2500, 4000);
    const common::StringList lines = smil.getSmilFileLines();
    // Six fixed lines and one for each of the two clips; the clips stand at 3 and 4, after three
    // opening lines.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], String(u"  <seq epub:textref=\"c01.xhtml\" epub:type=\"bodymatter chapter\">"));
    EXPECT_EQ(lines[3], String(u"    <par><text src=\"c01.xhtml#v1\"/><audio clipBegin=\"0\" clipEnd=\"2.5\" "
                               u"src=\"c01.mp3\"/></par>"));
    // The file name stands in an attribute, so its quotes are escaped as well as the ampersand.
    EXPECT_EQ(lines[4], String(u"    <par><text src=\"c01.xhtml#v2\"/><audio clipBegin=\"2.5\" clipEnd=\"4\" "
                               u"src=\"Tom &amp; &quot;Jerry&quot;.mp3\"/></par>"));
    EXPECT_EQ(lines[7], String(u"</smil>"));

    EpubSmil empty;
    EXPECT_EQ(empty.getSmilFileLines().size(), 6u);
}

} // namespace
