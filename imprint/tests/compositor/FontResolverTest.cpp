#include "imprint/compositor/FontResolver.h"
#include "imprint/compositor/TextBlockLayout.h"

#include <gtest/gtest.h>

namespace {

using imprint::FontResolver;
using imprint::TextBlockLayout;

// fontconfig gives some font for any name: only the family itself, or its declared same-metric
// stand-in, counts as existing; otherwise the text falls back to the bold system font.
TEST(FontResolverTest, OnlyFamiliesThatResolveToThemselvesOrTheirStandInExist) {
    struct Case {
        const char16_t* family;
        bool exists;
    };
    const Case cases[] = {
        {u"DejaVu Sans", true},  {u"dejavu serif", true}, {u"Helvetica", true},  // URW's Nimbus Sans stands in
        {u"Noto Imaginary Grotesk", false}, {u"", false}, {u"DejaVu", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontResolver::familyExists(c.family), c.exists) << common::String(c.family).toUtf8();
    }
    EXPECT_EQ(TextBlockLayout::textFont(u"DejaVu Serif"), u"DejaVu Serif");
    EXPECT_EQ(TextBlockLayout::textFont(u"Noto Imaginary Grotesk"), u"sans-serif Bold");
    EXPECT_EQ(TextBlockLayout::referenceFont(u"Noto Imaginary Grotesk"), u"sans-serif");
}

}  // namespace
