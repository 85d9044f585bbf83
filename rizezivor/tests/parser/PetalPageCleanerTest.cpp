// A Petal page's class names: the editor's are cut with the one white space character after
// them, whatever white space separates them.

#include "rizezivor/parser/petal/PetalPageCleaner.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(PetalPageCleanerTest, EditorClassNamesAreCutWithOneSpaceAfterThem) {
    struct Case {
        const char16_t* html;
        const char16_t* cleaned;
    };
    const Case cases[] = {
        {u"<span class=\"petal-editable keep\">t</span>", u"<span class=\"keep\">t</span>"},
        {u"<span class=\"keep PETAL-EDITABLE\">t</span>", u"<span class=\"keep \">t</span>"},
        {u"<span class=\"petal-editable\u00a0keep\tcke_focus  other\">t</span>", u"<span class=\"keep\t other\">t</span>"},
        {u"<span class=\"\u2003marginBox\u3000x\u200bcke_focus\">t</span>", u"<span class=\"\u2003x\u200bcke_focus\">t</span>"},
        {u"<span class=\"petal-page numberedPage\">t</span>", u"<span>t</span>"},
        {u"<span class=\"\">t</span>", u"<span>t</span>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PetalPageCleaner::removeUnwantedAttributesAndClassNames(String(c.html)), String(c.cleaned))
            << String(c.html).toUtf8();
    }
}

} // namespace
} // namespace rizezivor
