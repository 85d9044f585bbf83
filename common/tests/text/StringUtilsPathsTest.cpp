/*
 * Checks how StringUtils takes apart file paths and web addresses and finds image names in running
 * text. The table for file names runs one input through four functions side by side, because they
 * disagree on which characters separate directories. Address functions are tried with well-formed,
 * host-less and malformed input; the first two kinds and the last can lead to the same empty
 * result. Null gives an empty or unchanged value in the path functions but an exception in those
 * for addresses and image names.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// Default construction gives a null String, whereas the tables use u"" for an empty one.
const String kNullPath;

// One input with the result expected from each of four functions, so that a row shows at once
// where they differ.
struct FilenameCase {
    String text;
    String withoutExt;
    String withoutPath;
    String withoutPathAndExt;
    String ext;
};

// Each function honours its own separators: '/' only, '\' converted first, or both.
TEST(StringUtilsPathsTest, FileNameParts) {
    // In "dir.d\file", filenameWithoutExt sees no separator and cuts at the last dot, leaving
    // "dir", while getFilenameExt first isolates "file" and finds no extension. A leading dot
    // counts as the start of an extension, so ".hidden" has an empty name. Only the last dot
    // matters in "z.tar.gz". Blank text is kept by filenameWithoutExt but becomes empty in the
    // others.
    const FilenameCase cases[] = {
        {u"dir/file.txt", u"dir/file", u"file.txt", u"file", u"txt"},
        {u"dir.d/file", u"dir.d/file", u"file", u"file", u""},
        {u"dir.d\\file", u"dir", u"file", u"file", u""},
        {u".hidden", u"", u".hidden", u"", u"hidden"},
        {u"a\\b.c", u"a\\b", u"b.c", u"b", u"c"},
        {u"a\\b\\c.mp3", u"a\\b\\c", u"c.mp3", u"c", u"mp3"},
        {u"dir/", u"dir/", u"", u"", u""},
        {u"file.txt", u"file", u"file.txt", u"file", u"txt"},
        {u"/x/y/z.tar.gz", u"/x/y/z.tar", u"z.tar.gz", u"z.tar", u"gz"},
        {u"file.MP3", u"file", u"file.MP3", u"file", u"MP3"},
        {u"file.", u"file", u"file.", u"file", u""},
        {u"  ", u"  ", u"", u"", u""},
        {kNullPath, kNullPath, u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::filenameWithoutExt(c.text), c.withoutExt) << c.text;
        EXPECT_EQ(StringUtils::filenameWithoutPath(c.text), c.withoutPath) << c.text;
        EXPECT_EQ(StringUtils::filenameWithoutPathAndExt(c.text), c.withoutPathAndExt) << c.text;
        EXPECT_EQ(StringUtils::getFilenameExt(c.text), c.ext) << c.text;
    }
}

// The wanted extension is compared with the part after the dot, so ".mp3" cannot match. An empty
// one matches a name without an extension.
TEST(StringUtilsPathsTest, HasFilenameExtIgnoresCaseButWantsNoDot) {
    EXPECT_TRUE(StringUtils::hasFilenameExt(u"song.MP3", u"mp3"));
    EXPECT_FALSE(StringUtils::hasFilenameExt(u"song.MP3", u".mp3"));
    EXPECT_FALSE(StringUtils::hasFilenameExt(u"song", u"mp3"));
    EXPECT_TRUE(StringUtils::hasFilenameExt(u"song", u""));
    EXPECT_FALSE(StringUtils::hasFilenameExt(kNullPath, u"mp3"));
}

TEST(StringUtilsPathsTest, NormalizePath) {
    EXPECT_EQ(StringUtils::normalizePath(u"a\\b/c"), u"a/b/c");
    EXPECT_EQ(StringUtils::normalizePath(kNullPath), u"");
}

struct DomainCase {
    String address;
    String domain;
};

TEST(StringUtilsPathsTest, DomainFromWebAddress) {
    const DomainCase cases[] = {
        {u"https://www.example.org/bible/index.html", u"example.org"},
        {u"https://www.example.org/my bible/a b.html", u"example.org"}, // spaces read as %20
        {u"http://WWW.Example.ORG/", u"Example.ORG"},                   // removed as written, case kept
        {u"http://sub.example.org:8080/x?q=1#top", u"sub.example.org"},
        {u"ftp://user:pw@files.example.org", u"files.example.org"},
        {u"//cdn.example.org/lib.js", u"cdn.example.org"},
        {u"http://[2001:db8::1]:80/", u"[2001:db8::1]"},
        {u"http://[::ffff:192.0.2.1]/", u"[::ffff:192.0.2.1]"},
        {u"http://192.0.2.1/", u"192.0.2.1"},
        {u"http://www./", u""},
        {u"https://b\u00FCcher.example/a", u"b\u00FCcher.example"},
        {u"https://host/%C3%A9", u"host"},
        // No host: no scheme and "//", opaque or empty authority.
        {u"www.example.org/path", u""},
        {u"example.org", u""},
        {u"mailto:someone@example.org", u""},
        {u"file:///tmp/x", u""},
        {u"", u""},
        // Does not parse.
        {u"http://exa|mple.org/", u""},
        {u"http://example.org/a%zz", u""},
        {u"http://example.org:80a/", u""},
        {u"http://[2001:db8::1/", u""},
        {u"http://[1:2:3:4:5:6:7:8:9]/", u""},
        {u"http://[::1::2]/", u""},
        {u"http://a@b@c/", u""},
        {u"http://example.org/a#b#c", u""},
        {u"http://example.org/<x>", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getDomainFromWebAddress(c.address), c.domain) << c.address;
    EXPECT_THROW(StringUtils::getDomainFromWebAddress(kNullPath), common::NullPointerException);
}

struct UrlCase {
    String url;
    String withoutPath;
    String withoutPathAndQuery;
};

// The text after the last "/" is taken first, and the variant without the query then cuts it at
// "?". The order shows in "get?file=a/b.mp3": cutting the query first would give "get" instead of
// "b.mp3".
TEST(StringUtilsPathsTest, FileNameAtTheEndOfAnAddress) {
    const UrlCase cases[] = {
        {u"https://example.org/audio/ch1.mp3?x=1", u"ch1.mp3?x=1", u"ch1.mp3"},
        {u"https://example.org/get?file=a/b.mp3", u"b.mp3", u"b.mp3"}, // the last '/' is searched first
        {u"https://example.org/audio/", u"", u""},
        {u"ch1.mp3?x=1", u"ch1.mp3?x=1", u"ch1.mp3"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::removePathFromUrl(c.url), c.withoutPath) << c.url;
        EXPECT_EQ(StringUtils::removePathAndQueryFromUrl(c.url), c.withoutPathAndQuery) << c.url;
    }
    EXPECT_THROW(StringUtils::removePathFromUrl(kNullPath), common::NullPointerException);
    EXPECT_THROW(StringUtils::removePathAndQueryFromUrl(kNullPath), common::NullPointerException);
}

struct ImagesCase {
    String text;
    StringList names;
};

TEST(StringUtilsPathsTest, ImageFilenamesFromText) {
    // Names are returned in the order they occur, with any directory part in front, as in
    // "images/cover.jpg". Quotes and commas end a name, but blanks inside it do not, so words
    // before a file name are taken along with it. Text without a match gives an empty list.
    const ImagesCase cases[] = {
        {u"no pictures here.txt", {}},
        {u"<img src=\"images/cover.jpg\"> and <img src='b-2.PNG'>", {u"images/cover.jpg", u"b-2.PNG"}},
        {u"image.jpgx", {u"image.jpg"}},                 // the extension need not end a word
        {u"see picture one.png", {u"see picture one.png"}}, // white space belongs to the name
        {u"mixed.Jpg", {}},                              // only all-lower or all-upper extensions
        {u"a.jpeg, b.gif", {u"a.jpeg", u"b.gif"}},
        {u"convert it to jpg", {}},                      // no dot, no file name
        {u"photo_jpg", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getImageFilenamesFromText(c.text), c.names) << c.text;
    EXPECT_THROW(StringUtils::getImageFilenamesFromText(kNullPath), common::NullPointerException);
}

} // namespace
