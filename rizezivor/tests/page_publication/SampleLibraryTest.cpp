// The sample publication as the library reports it once its definition is read: its three
// collections, its layouts, its glossary, the direction of its right-to-left collection and the
// contrast of its text colours in every theme.

#include "common/config/CommonStyleName.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/color/ColorUtils.h"
#include "common/config/style/Styles.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rizezivor {
namespace {

using publicationtest::SamplePublication;

std::unique_ptr<SamplePublication> openSample() {
    auto folder = publicationtest::sampleFolder();
    if (folder.empty()) return nullptr;
    return SamplePublication::open(folder);
}

TEST(SampleLibraryTest, HoldsFourCollectionsTwoLayoutsAndTheGlossary) {
    auto sample = openSample();
    ASSERT_NE(sample, nullptr) << "samples/web not found";
    auto& library = *sample->library();
    EXPECT_TRUE(library.isLoaded());
    ASSERT_EQ(library.getBookCollections().size(), 4);
    auto c01 = sample->collection(u"C01");
    auto c02 = sample->collection(u"C02");
    auto c03 = sample->collection(u"C03");
    EXPECT_EQ(c01->getBooks().size(), 86);
    EXPECT_EQ(c02->getBooks().size(), 4);
    EXPECT_EQ(c03->getBooks().size(), 2);
    auto c04 = sample->collection(u"C04");
    ASSERT_EQ(c04->getBooks().size(), 1);
    EXPECT_TRUE(c04->getBooks().get(0)->isSongBook()) << "the Psalms as a song book";

    const auto& layouts = library.getConfig().getLayoutsConfig();
    EXPECT_EQ(layouts.getEnabledLayoutCount(), 2);
    EXPECT_TRUE(layouts.isLayoutEnabled(LayoutMode::SINGLE_PANE));
    EXPECT_TRUE(layouts.isLayoutEnabled(LayoutMode::TWO_PANE));
    EXPECT_FALSE(library.isDataCompressed());

    EXPECT_FALSE(c01->isTextDirectionRTL());
    EXPECT_FALSE(c02->isTextDirectionRTL());
    EXPECT_TRUE(c03->isTextDirectionRTL());
    EXPECT_EQ(sample->book(c03, u"RUT")->getName(), u"רות");

    auto glossaryBook = c01->getGlossaryBook();
    ASSERT_NE(glossaryBook, nullptr);
    EXPECT_EQ(glossaryBook->getBookId(), u"GLO");
    EXPECT_FALSE(glossaryBook->isLoaded()) << "books are read on first use only";
    ASSERT_TRUE(sample->parseGlossary(c01));
    EXPECT_FALSE(c01->getGlossary().isEmpty());
    EXPECT_NE(c01->getGlossary().getEntry(u"Abba"), nullptr);
    EXPECT_FALSE(sample->parseGlossary(c02)) << "the selection has no glossary book";
}

// In a layout of several panes a book is read together with the book of the same id of every
// other collection, unless that one reads the same file (the app reads it once per file).
TEST(SampleLibraryTest, TwoPaneLayoutReadsTheSameBookOfOtherCollections) {
    for (auto mode : {LayoutMode::SINGLE_PANE, LayoutMode::TWO_PANE}) {
        auto fresh = openSample();
        ASSERT_NE(fresh, nullptr) << "samples/web not found";
        fresh->library()->getConfig().setLayoutMode(mode);
        auto col = [&](const char16_t* id) { return fresh->collection(id); };
        fresh->loadBook(col(u"C01"), fresh->book(col(u"C01"), u"RUT"));
        const bool twoPanes = mode == LayoutMode::TWO_PANE;
        EXPECT_TRUE(fresh->book(col(u"C01"), u"RUT")->isLoaded());
        EXPECT_EQ(fresh->book(col(u"C03"), u"RUT")->isLoaded(), twoPanes) << mode.name();
        EXPECT_FALSE(fresh->book(col(u"C02"), u"RUT")->isLoaded()) << "same file as C01: " << mode.name();
        EXPECT_FALSE(fresh->book(col(u"C03"), u"JON")->isLoaded()) << mode.name();
    }
}

bool contains(const common::String& page, const char* part) {
    return page.toUtf8().find(part) != std::string::npos;
}

// What the sample is made to show: its picture, glossary links where the collection has a
// glossary, right-to-left pages and the custom style and fonts in the page head.
TEST(SampleLibraryTest, PagesShowThePictureGlossaryLinksAndDirection) {
    auto sample = openSample();
    ASSERT_NE(sample, nullptr) << "samples/web not found";
    auto c01 = sample->collection(u"C01");
    auto c02 = sample->collection(u"C02");
    auto c03 = sample->collection(u"C03");

    EXPECT_EQ(sample->listIllustrations(), common::StringList{u"ruth-field.png"});
    const common::String ruth2 = sample->chapterPage(c01, sample->book(c01, u"RUT"), 2);
    EXPECT_TRUE(contains(ruth2, "<a href=\"I-0\"><img src=\"illustrations/ruth-field.png\" "
                                "alt=\"Ruth gleaning in the field of Boaz\" /></a>"));
    EXPECT_TRUE(contains(ruth2, "Ruth gleaning in the field of Boaz"));
    EXPECT_FALSE(contains(ruth2, "\\fig"));

    // Mark is in both collections; only the first has a glossary.
    EXPECT_TRUE(contains(sample->chapterPage(c01, sample->book(c01, u"MRK"), 14), "<a href=\"G-0-"));
    const common::String selection = sample->chapterPage(c02, sample->book(c02, u"MRK"), 14);
    EXPECT_FALSE(contains(selection, "href=\"G-"));
    EXPECT_TRUE(contains(selection, "Abba"));
    EXPECT_FALSE(contains(selection, "\\+w"));

    const common::String rtl = sample->chapterPage(c03, sample->book(c03, u"JON"), 1);
    EXPECT_TRUE(contains(rtl, " dir=\"rtl\" lang=\"he\">"));
    EXPECT_TRUE(contains(sample->chapterPage(c02, sample->book(c02, u"JON"), 1), " dir=\"ltr\" lang=\"en\">"));

    EXPECT_TRUE(contains(ruth2, "DejaVu Serif"));
}

/// The WCAG 2 contrast ratio of two "#RRGGBB" colours (1 to 21).
double contrastRatio(const common::String& first, const common::String& second) {
    auto luminance = [](const common::String& hex) {
        const long value = std::stol(hex.substring(1).toUtf8(), nullptr, 16);
        return common::ColorUtils::relativeLuminance(static_cast<int>(value >> 16 & 0xFF),
                                                     static_cast<int>(value >> 8 & 0xFF), static_cast<int>(value & 0xFF));
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Every page style that gives text a colour (the words of Jesus in red, the titles) keeps WCAG AA's
// contrast of 4.5 to 1 with its background (its own, else the theme's) in every theme the
// publication offers: a colour mapped for some themes only falls back to another theme's value.
TEST(SampleLibraryTest, TextColoursOfEveryThemeStandOutFromTheirBackground) {
    auto sample = openSample();
    ASSERT_NE(sample, nullptr) << "samples/web not found";
    const auto& config = sample->library()->getConfig();
    const common::ColorDefs& colours = config.getColorDefs();
    int checked = 0;
    for (const auto& theme : config.getColorThemes()) {
        if (!theme->isEnabled()) continue;
        const common::String& name = theme->getName();
        const common::String page = colours.resolveColorToHex(u"BackgroundColor", name);
        ASSERT_EQ(page.length(), 7) << name;
        for (const auto& style : config.getStyles()) {
            // The pages' styles: those of the app's own bars and panels lie on their own colours.
            if (common::CommonStyleName::isUserInterfaceStyle(style->getName())) continue;
            // The contents page's link blocks: their colour is the block's, under a title and a
            // subtitle of colours of their own.
            if (style->getName().startsWith(u"div.contents-link-")) continue;
            const common::String colour = style->getPropertyValue(u"color");
            if (colour.isEmpty()) continue;
            const common::String text = colours.resolveColorToHex(colour, name);
            if (text.length() != 7) continue;
            const common::String own = style->getPropertyValue(u"background-color");
            const common::String ground = own.isEmpty() ? page : colours.resolveColorToHex(own, name);
            if (ground.length() != 7) continue;
            ++checked;
            EXPECT_GE(contrastRatio(text, ground), 4.5)
                << style->getName() << " (" << colour << " " << text << ") on " << ground << " in " << name;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace rizezivor
