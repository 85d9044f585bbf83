/*
 * Checks the file enumerations and the way a type is found from a file name. The constant tables
 * pin names and texts; the type tests then run names through the extension lookup and sort the
 * resulting types into audio, image and font. The same questions can be put to a type, to an
 * optional type or straight to a file name, and the last test covers these forms.
 */
#include "common/files/FileLocation.h"
#include "common/files/FileType.h"
#include "common/files/FileVisitResult.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <optional>

using common::FileType;
using common::String;

TEST(FileTypeTest, ConstantTables) {
    // The ordinals of FileType are relied on by the app configuration.
    enumtest::expectConstants<FileType>({{"NONE"},       {"HTML"},      {"JAVASCRIPT"}, {"CSS"},
                                         {"IMAGE_GIF"},  {"IMAGE_PNG"}, {"IMAGE_JPEG"}, {"IMAGE_TIFF"},
                                         {"IMAGE_SVG"},  {"FONT_TTF"},  {"MEDIA_MP3"},  {"MEDIA_MP4"},
                                         {"MEDIA_M4A"},  {"MEDIA_3GP"}, {"MEDIA_WEBM"}, {"MEDIA_WAV"}});
    // These constants carry a text besides their name, and fromString expects that text in its
    // exact case: "assets" is known, "Assets" is not. A null text gives no value and no error.
    enumtest::expectConstants<common::FileLocation>({{"ASSETS", u"assets"}, {"STORAGE", u"storage"}});
    enumtest::expectConstants<common::FileVisitResult>({{"CONTINUE"}, {"TERMINATE"}});
    EXPECT_FALSE(common::FileLocation::fromString(String(u"Assets")).has_value());
    EXPECT_FALSE(common::FileLocation::fromString(String()).has_value());
    // Constants are found by their full name, so the short form without IMAGE_ must fail.
    enumtest::expectValueOfFails<FileType>("PNG");
}

TEST(FileTypeTest, TypeFromFileNameExtension) {
    struct Case {
        // A String and not a plain literal, so that the last row can hold a null name.
        String filename;
        FileType expected;
    };
    // The extension is what follows the last dot of the last path part, compared without regard to
    // case. In a/b.c/file.mp3 the dot in the folder name is ignored. Similar spellings are not
    // implied: tif is known but tiff is not, and ttf is the only font extension among those listed
    // that gives a type.
    const Case cases[] = {
        {u"index.html", FileType::HTML},
        {u"page.HTM", FileType::HTML},
        {u"book.xhtml", FileType::HTML},
        {u"app.js", FileType::JAVASCRIPT},
        {u"styles.Css", FileType::CSS},
        {u"a.gif", FileType::IMAGE_GIF},
        {u"a.PNG", FileType::IMAGE_PNG},
        {u"a.pNg", FileType::IMAGE_PNG},
        {u"photo.JPEG", FileType::IMAGE_JPEG},
        {u"photo.jpg", FileType::IMAGE_JPEG},
        {u"scan.tif", FileType::IMAGE_TIFF},
        {u"scan.tiff", FileType::NONE},
        {u"logo.svg", FileType::IMAGE_SVG},
        {u"font.ttf", FileType::FONT_TTF},
        {u"font.otf", FileType::NONE},
        {u"font.woff", FileType::NONE},
        {u"song.mp3", FileType::MEDIA_MP3},
        {u"clip.mp4", FileType::MEDIA_MP4},
        {u"song.m4a", FileType::MEDIA_M4A},
        {u"clip.3gp", FileType::MEDIA_3GP},
        {u"clip.webm", FileType::MEDIA_WEBM},
        {u"sound.wav", FileType::MEDIA_WAV},
        {u"sound.ogg", FileType::NONE},
        {u"audio\\songs\\file.mp3", FileType::MEDIA_MP3},
        {u"a/b.c/file.mp3", FileType::MEDIA_MP3},
        {u"dir.old/readme", FileType::NONE},  // the only dot is in a folder name
        {u"dir.mp3\\readme", FileType::NONE}, // likewise behind a backslash
        {u"file.", FileType::NONE},           // empty extension
        {u"mp3", FileType::NONE},             // no dot at all
        {u".mp3", FileType::MEDIA_MP3},
        {u"song.mp3 ", FileType::NONE}, // the extension is not trimmed
        {u"", FileType::NONE},
        {u"   ", FileType::NONE},
        {String(), FileType::NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileType::getFromFileExt(c.filename), c.expected) << c.filename;
    }
}

// The three groups don't overlap, and several types belong to none. MEDIA_MP4 is not audio,
// whereas MEDIA_3GP and MEDIA_WEBM are, so the MEDIA_ prefix says nothing about the group.
TEST(FileTypeTest, AudioImageAndFontTests) {
    struct Case {
        FileType type;
        bool audio, image, font;
    };
    const Case cases[] = {
        {FileType::NONE, false, false, false},       {FileType::HTML, false, false, false},
        {FileType::JAVASCRIPT, false, false, false}, {FileType::CSS, false, false, false},
        {FileType::IMAGE_GIF, false, true, false},   {FileType::IMAGE_PNG, false, true, false},
        {FileType::IMAGE_JPEG, false, true, false},  {FileType::IMAGE_TIFF, false, true, false},
        {FileType::IMAGE_SVG, false, true, false},   {FileType::FONT_TTF, false, false, true},
        {FileType::MEDIA_MP3, true, false, false},   {FileType::MEDIA_MP4, false, false, false},
        {FileType::MEDIA_M4A, true, false, false},   {FileType::MEDIA_3GP, true, false, false},
        {FileType::MEDIA_WEBM, true, false, false},  {FileType::MEDIA_WAV, true, false, false},
    };
    // Stops the test when a constant has been added without a row, so each new type must be given
    // its place in the groups on purpose.
    ASSERT_EQ(std::size(cases), FileType::values().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type.name()));
        EXPECT_EQ(FileType::isAudio(c.type), c.audio);
        EXPECT_EQ(FileType::isImage(c.type), c.image);
        EXPECT_EQ(FileType::isFont(c.type), c.font);
    }
    // Having no type at all is a valid question and is answered with false each time.
    const std::optional<FileType> noType;
    EXPECT_FALSE(FileType::isAudio(noType));
    EXPECT_FALSE(FileType::isImage(noType));
    EXPECT_FALSE(FileType::isFont(noType));
    // The text form first finds the type from the extension, so case and folders are handled as
    // above, and a null name counts as no image.
    EXPECT_TRUE(FileType::isAudio(String(u"Track.WAV")));
    EXPECT_FALSE(FileType::isAudio(String(u"clip.mp4")));
    EXPECT_TRUE(FileType::isImage(String(u"x/photo.Jpeg")));
    EXPECT_FALSE(FileType::isImage(String()));
}
