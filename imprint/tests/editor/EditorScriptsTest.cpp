/*
 * Checks the text that carries the editor's state into its web page: calls with their JSON
 * arguments, style names, font rules put into the page template, and the addresses the page may
 * load. A call is a plain value of function name and argument text, so it is compared as a string
 * and no page is run. Font file names are percent-encoded in the page's rules, and the scheme
 * expects that same encoded form when it looks a font up, so the two sides have to change
 * together.
 */
#include "imprint/editor/CSSProperty.h"
#include "imprint/editor/EditorPage.h"
#include "imprint/editor/EditorResourceScheme.h"
#include "imprint/editor/EditorScripts.h"

#include <gtest/gtest.h>

namespace {

using imprint::CSSProperty;
using imprint::EditorScripts;
using imprint::PageCall;
using imprint::TextSection;

// The argument text is compared character by character, so a change of spacing or of escape form
// fails here even where the JSON would parse to the same values.
TEST(EditorScriptsTest, EveryValueTravelsAsAJsonStringLiteral) {
    struct Case {
        PageCall call;
        const char16_t* function;
        const char16_t* arguments;
    };
    const Case cases[] = {
        {EditorScripts::reset(u"it's \"so\"\\", u"</script>"), u"reset",
         u"[\"it's \\\"so\\\"\\\\\",\"\\u003C/script\\u003E\"]"},
        {EditorScripts::reset(u"a\u2028b", u""), u"reset", u"[\"a\\u2028b\",\"\"]"},
        {EditorScripts::setBodyStyle(CSSProperty::marginTop, u"12.5px"), u"setBodyStyle",
         u"[\"margin-top\",\"12.5px\"]"},
        {EditorScripts::colorWordAtIndex(3, u"red'); alert(1); ('"), u"colorWordAtIndex",
         u"[3,\"red'); alert(1); ('\"]"},
        {EditorScripts::colorWordAtPoint(120, 7.25, u"#fff"), u"colorWordAtPoint", u"[120,7.25,\"#fff\"]"},
        {EditorScripts::setWordCase(0, true), u"setWordCase", u"[0,\"upper\"]"},
        {EditorScripts::setWordCase(2, false), u"setWordCase", u"[2,\"lower\"]"},
        {EditorScripts::wrapWordsInSpans(), u"wrapWordsInSpans", u"[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call.function, c.function);
        EXPECT_EQ(c.call.arguments, c.arguments) << c.call.arguments.toUtf8();
    }
}

TEST(EditorScriptsTest, StylesGoToTheirSectionsTheTextsFirst) {
    const auto both = EditorScripts::setStyle(CSSProperty::fontFamily, u"DejaVu Sans", TextSection::both);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], (PageCall{u"setStyleText", u"[\"font-family\",\"DejaVu Sans\"]"}));
    EXPECT_EQ(both[1], (PageCall{u"setStyleReference", u"[\"font-family\",\"DejaVu Sans\"]"}));
    EXPECT_EQ(EditorScripts::setStyle(CSSProperty::maxWidth, u"200px", TextSection::div)[0].function, u"setStyleDiv");
    // The name sent is the CSS one, which can differ from the enumerator: dir travels as
    // "direction".
    EXPECT_EQ(EditorScripts::setStyle(CSSProperty::dir, u"rtl", TextSection::reference)[0],
              (PageCall{u"setStyleReference", u"[\"direction\",\"rtl\"]"}));
    // Walks the enumeration by number, so the values must run from 0 without gaps and dir must
    // stay the last one. Two properties sharing a name would fail too, as a name leads back to one
    // property.
    for (int i = 0; i <= static_cast<int>(CSSProperty::dir); ++i) {
        const auto property = static_cast<CSSProperty>(i);
        EXPECT_EQ(imprint::cssPropertyFromName(imprint::cssName(property)), property);
    }
    // Names match by exact case; another spelling gives an empty result.
    EXPECT_FALSE(imprint::cssPropertyFromName(u"Text-Align"));
    EXPECT_EQ(imprint::alignmentFromNumber(101), imprint::Alignment::center);
    EXPECT_FALSE(imprint::alignmentFromNumber(99));
    EXPECT_FALSE(imprint::alignmentFromNumber(103));
}

TEST(EditorScriptsTest, FontFacesAreQuotedAndOnlyForFontsWithFiles) {
    // The third family tries to close its quoted string and start a rule of its own.
    const std::vector<imprint::IMRFont> fonts = {
        imprint::IMRFont(u"DejaVu", u"DejaVu Sans", u"DejaVuSans.ttf"),
        imprint::IMRFont(u"System", u"Helvetica"),
        imprint::IMRFont(u"Odd", u"x\"; } body { color: red", u"a b'#.ttf"),
    };
    const common::String faces = imprint::EditorPage::fontFaces(fonts);
    EXPECT_EQ(faces.indexOf(u"Helvetica"), -1) << "a font without a file has no rule";
    EXPECT_NE(faces.indexOf(u"font-family: \"DejaVu Sans\"; src: url('imprint-editor:///fonts/DejaVuSans.ttf')"), -1)
        << faces.toUtf8();
    EXPECT_EQ(faces.indexOf(u"\"; } body"), -1) << "the family cannot end its string: " << faces.toUtf8();
    // In a b'#.ttf the space becomes %20, the apostrophe %27, since it would end the single-quoted
    // url, and the hash %23, since it would start a fragment.
    EXPECT_NE(faces.indexOf(u"fonts/a%20b%27%23.ttf"), -1) << faces.toUtf8();
    const common::String page = imprint::EditorPage::build(imprint::EditorPage::templateText(), fonts);
    EXPECT_EQ(page.indexOf(u"//FONTS"), -1);
    EXPECT_NE(page.indexOf(u"id=\"all\""), -1);
    // The marker goes even when there are no fonts to put in its place.
    EXPECT_EQ(imprint::EditorPage::build(u"a//FONTSb", {}), u"ab");
}

TEST(EditorScriptsTest, TheSchemeServesThePageTheLibraryAndOfferedFontsOnly) {
    using Served = imprint::EditorResourceScheme::ServedFile;
    // C's file name climbs out of the fonts folder and D has no file.
    const imprint::EditorResourceScheme scheme(
        "/run/editor/composite.html", std::filesystem::path("/opt/lib/jquery.js"), std::filesystem::path("/data/fonts"),
        {imprint::IMRFont(u"A", u"A", u"A.ttf"), imprint::IMRFont(u"B", u"B", u"b c.ttf"),
         imprint::IMRFont(u"C", u"C", u"../secret.ttf"), imprint::IMRFont(u"D", u"D")});
    struct Case {
        const char16_t* address;
        std::optional<Served> served;
    };
    // A query or fragment is dropped before the lookup. The raw space in "b c.ttf" finds nothing
    // although b%20c.ttf does. Decoded, ..%2Fsecret.ttf is exactly C's listed name, so being
    // listed is not enough to be served.
    const Case cases[] = {
        {u"imprint-editor:///composite.html", Served{"/run/editor/composite.html", "text/html"}},
        {u"imprint-editor:///composite.html?x#y", Served{"/run/editor/composite.html", "text/html"}},
        {u"imprint-editor:///jquery-3.2.1.min.js", Served{"/opt/lib/jquery.js", "text/javascript"}},
        {u"imprint-editor:///fonts/A.ttf", Served{"/data/fonts/A.ttf", "font/ttf"}},
        {u"imprint-editor:///fonts/b%20c.ttf", Served{"/data/fonts/b c.ttf", "font/ttf"}},
        {u"imprint-editor:///fonts/b c.ttf", std::nullopt},
        {u"imprint-editor:///fonts/..%2Fsecret.ttf", std::nullopt},
        {u"imprint-editor:///fonts/../secret.ttf", std::nullopt},
        {u"imprint-editor:///fonts/", std::nullopt},
        {u"imprint-editor:///fonts/other.ttf", std::nullopt},
        {u"imprint-editor:///secret.txt", std::nullopt},
        {u"file:///data/fonts/A.ttf", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(scheme.resolve(c.address), c.served) << common::String(c.address).toUtf8();
}

}  // namespace
