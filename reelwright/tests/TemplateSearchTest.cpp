#include "reelwright/src/slideshow/TemplateSearch.h"

#include "reelwright/src/helper/Console.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace reelwright::slideshow {
namespace {

using common::String;

TEST(TemplateSearchTest, TemplateNames) {
    struct Case {
        const char16_t* name;
        bool matches;
    };
    for (const auto& c : {Case{u"story.slideshow", true}, Case{u"ab.slideshow", true}, Case{u"a.slideshow", true},
                          Case{u"xxslideshow", true}, Case{u".slideshow", false}, Case{u"slideshow", false},
                          Case{u"story.slideshow.bak", false}, Case{u"story.Slideshow", false},
                          Case{u"a\n.slideshow", false}, Case{u"\nab.slideshow", true}}) {
        EXPECT_EQ(TemplateSearch::isTemplateName(c.name), c.matches) << String(c.name).toUtf8();
    }
}

TEST(TemplateSearchTest, DepthFirstInNameOrder) {
    struct Case {
        std::vector<std::string> files;
        std::string found; // relative to the root; empty: none
    };
    const Case cases[] = {
        {{"b/story.slideshow", "c.txt"}, "b/story.slideshow"},
        // A folder's contents come before the entries after it.
        {{"a/deep/x.slideshow", "b.slideshow"}, "a/deep/x.slideshow"},
        {{"a/readme", "b.slideshow", "c/x.slideshow"}, "b.slideshow"},
        // A folder whose name matches is taken as the template.
        {{"my.slideshow/inner.txt", "z.slideshow"}, "my.slideshow"},
        {{"notes.txt", "sub/other.xml"}, ""},
    };
    for (const auto& c : cases) {
        testing::TempFolder root;
        for (const auto& file : c.files) {
            root.write(file, "x");
        }
        std::ostringstream out, err;
        helper::Console console(out, err);
        String found = TemplateSearch::findTemplate(String::fromUtf8(root.path()), console);
        if (c.found.empty()) {
            EXPECT_TRUE(found.isNull()) << found.toUtf8();
        } else {
            EXPECT_EQ(found.toUtf8(), root / c.found);
            EXPECT_EQ(out.str(), "Found template: " + root / c.found + "\nUsing found template...\n");
        }
    }
}

} // namespace
} // namespace reelwright::slideshow
