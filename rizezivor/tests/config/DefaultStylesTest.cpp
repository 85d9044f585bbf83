#include "rizezivor/config/DefaultStyles.h"

#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "common/text/Regex.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/config/StyleName.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::Style;
using common::StyleLevel;
using common::StyleLevels;

constexpr int kRowCount = 529;

const std::vector<DefaultStyles::Row>& table() { return DefaultStyles::DEFAULT_STYLES(); }

// A configuration of the edition whose style list is emptied, so that each test sees only
// what the operations under test put there.
std::shared_ptr<Config> emptyConfig(common::TomewrightProgram program) {
    auto config = common::create<Config>(program);
    config->getStyles().clear();
    return config;
}

String declarationsOf(const String& declarations) {
    return Style(u"x", declarations).getDeclarationsString(common::CssRuleStyle::SINGLE_LINE);
}

String declarationsOf(const Style& style) { return style.getDeclarationsString(common::CssRuleStyle::SINGLE_LINE); }

int rowIndexOf(const String& selector) {
    for (std::size_t i = 0; i < table().size(); ++i) {
        if (table()[i].selector == selector) return static_cast<int>(i);
    }
    return -1;
}

std::vector<String> headingsOf(const common::Styles& styles) {
    std::vector<String> headings;
    for (const auto& style : styles) {
        if (style->isStylesSectionHeading()) headings.push_back(style->getDescription());
    }
    return headings;
}

TEST(DefaultStylesTest, TableCounts) {
    ASSERT_EQ(table().size(), static_cast<std::size_t>(kRowCount));
    int headings = 0, both = 0, scriptureOnly = 0, readingOnly = 0, appOnly = 0, appAndCollection = 0,
        allLevels = 0, ui = 0;
    std::set<String> selectors;
    for (const DefaultStyles::Row& row : table()) {
        if (row.isSectionHeading()) {
            ++headings;
            EXPECT_TRUE(row.declarations.isEmpty()) << row.description.toUtf8();
        } else {
            EXPECT_TRUE(selectors.insert(row.selector).second) << "twice: " << row.selector.toUtf8();
        }
        both += row.forQelmo && row.forTolve;
        scriptureOnly += row.forQelmo && !row.forTolve;
        readingOnly += !row.forQelmo && row.forTolve;
        const StyleLevels levels = row.levels;
        EXPECT_TRUE(levels.contains(StyleLevel::APP_LEVEL));
        appOnly += levels == StyleLevels{StyleLevel::APP_LEVEL};
        appAndCollection += levels == StyleLevels{StyleLevel::APP_LEVEL, StyleLevel::BOOK_COLLECTION_LEVEL};
        allLevels += levels.size() == 3;
        ui += row.category == Style::SC_UI;
        EXPECT_TRUE(row.category == Style::SC_UI || row.category == Style::SC_TEXT);
    }
    EXPECT_EQ(headings, 43);
    EXPECT_EQ(both, 278);
    EXPECT_EQ(scriptureOnly, 251);
    EXPECT_EQ(readingOnly, 0);
    EXPECT_EQ(appOnly, 241);
    EXPECT_EQ(appAndCollection, 5);
    EXPECT_EQ(allLevels, 283);
    EXPECT_EQ(ui, 76);
}

// Rows pinned exactly, spacing of the declarations included: the first and last rows, the first
// page-style section, rows whose declarations end in a space or hold quotes, and empty cells.
TEST(DefaultStylesTest, PinnedRows) {
    struct Case {
        int index;
        const char16_t* selector;
        const char16_t* description;
        const char16_t* declarations;
    };
    const Case cases[] = {
        {0, u"", u"Main", u""},
        {1, u"ui.background", u"Main Background Color", u"background-color: BackgroundColor;"},
        {73, u"", u"Body", u""},
        {74, u"body", u"Body",
         u"font-family:font1; direction:ltr; font-size:20px; font-weight:normal; font-style:normal; "
         u"color:TextColor; margin-top:16px; margin-bottom:10px;"},
        {rowIndexOf(u"ui.search.button"), u"ui.search.button", u"Search Button",
         u"font-size:18sp; color:SearchButtonTextColor; background-color:SearchButtonColor; "},
        {rowIndexOf(u"div.verse-by-verse-1"), u"div.verse-by-verse-1", u"Verse-By-Verse 1",
         u"color: VerseByVerseColor1; "},
        {rowIndexOf(u"button.resource-collapsible-button.active:after"),
         u"button.resource-collapsible-button.active:after", u"Resource Collapsible Button Icon (open)",
         u"-webkit-transform: rotate(-135deg); transform: rotate(-135deg);"},
        {rowIndexOf(u"span.glossary"), u"span.glossary", u"", u""},
        {rowIndexOf(u"span.footnote"), u"span.footnote", u"", u"color:FootnoteColor;"},
        {rowIndexOf(u"ui.layout-button"), u"ui.layout-button", u"Layout Button",
         u"font-family:Roboto, Arial, Helvetica; color:LayoutButtonTextColor; background-color:LayoutButtonColor; "
         u"font-size:17sp; font-weight:500;"},
        {kRowCount - 1, u"div.assistant-chat-footer", u"Assistant Chat Footer",
         u"position:fixed; bottom:0; left:0; right:0; padding:12px; background-color:AssistantBackgroundColor;"},
    };
    for (const Case& c : cases) {
        ASSERT_GE(c.index, 0) << String(c.selector).toUtf8();
        const DefaultStyles::Row& row = table()[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(row.selector, String(c.selector)) << c.index;
        EXPECT_EQ(row.description, String(c.description)) << c.index;
        EXPECT_EQ(row.declarations, String(c.declarations)) << c.index;
    }
    EXPECT_EQ(table()[74].category, Style::SC_TEXT);
    EXPECT_EQ(table()[rowIndexOf(u"ui.plans.tabs")].category, Style::SC_UI);
    EXPECT_EQ(table()[rowIndexOf(u"ui.layout-button")].category, Style::SC_TEXT);
}

TEST(DefaultStylesTest, EmptyDeclarationsOnlyWhereIntended) {
    std::set<String> empty;
    for (const DefaultStyles::Row& row : table()) {
        if (!row.isSectionHeading() && row.declarations.isEmpty()) empty.insert(row.selector);
    }
    const std::set<String> expected{u"span.wg", u"span.wh", u"span.wa", u"span.glossary",
                                    u"span.image", u".study-bible-block", u"div.footer-line"};
    EXPECT_EQ(empty, expected);
}

std::set<String> colourWordsOf(const String& declarations) {
    static const common::Regex colourWord =
        common::Regex::compile(u"\\b([A-Z][A-Za-z0-9]*(?:Color[0-9]?|Pen[A-Z][A-Za-z]*))\\b");
    std::set<String> words;
    for (auto word = colourWord.matcher(declarations); word.find();) words.insert(word.group(1));
    return words;
}

// Colour values are colour words of the default colour table or one of a few plain CSS colours,
// so that every page looks right in each theme; no unknown word may reach a page's CSS.
TEST(DefaultStylesTest, ColourValuesAreColourWordsOrKnownCssColours) {
    const common::Regex colourProperty = common::Regex::compile(
        u"(?:^|;)\\s*(?:color|background-color|border-color|theme-color)\\s*:\\s*([^;]*?)\\s*(?=;|$)");
    const common::Regex colourWord =
        common::Regex::compile(u"[A-Z][A-Za-z0-9]*(?:Color[0-9]?|Pen[A-Z][A-Za-z]*)");
    const std::set<String> plainColours{u"white", u"red", u"navy", u"silver", u"#C0C0C0", u"#cccccc",
                                        u"#999999", u"#fff"};
    std::set<String> words;
    for (const DefaultStyles::Row& row : table()) {
        words.merge(colourWordsOf(row.declarations));
        for (auto property = colourProperty.matcher(row.declarations); property.find();) {
            const String value = property.group(1);
            const bool isWord = colourWord.matches(value);
            EXPECT_TRUE(isWord || plainColours.count(value) > 0)
                << row.selector.toUtf8() << ": " << value.toUtf8();
        }
    }
    EXPECT_EQ(words.size(), 140u);
}

// Every colour word of the styles has a default colour for the scripture edition. The words of
// rows for both editions whose colours are the scripture edition's alone still resolve to a
// colour in every theme, through the scripture edition's table.
TEST(DefaultStylesTest, EveryColourWordHasADefaultColour) {
    std::map<String, String> colourEdition;
    for (const DefaultColors::ColorRow& row : DefaultColors::COLORS_DEFAULT()) colourEdition[row[1]] = row[0];
    std::set<String> scriptureColoursInReadingRows;
    for (const DefaultStyles::Row& row : table()) {
        for (const String& word : colourWordsOf(row.declarations)) {
            ASSERT_EQ(colourEdition.count(word), 1u) << row.selector.toUtf8() << ": " << word.toUtf8();
            EXPECT_NE(colourEdition[word], String(u"reading")) << word.toUtf8();
            if (row.forTolve && colourEdition[word] == String(u"scripture")) {
                scriptureColoursInReadingRows.insert(word);
                for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark", u"Sage", u"Rose", u"Charcoal"}) {
                    EXPECT_TRUE(DefaultColors::getDefaultColorHex(word, theme).startsWith(u"#"))
                        << word.toUtf8() << " in " << String(theme).toUtf8();
                }
            }
        }
    }
    const std::set<String> expected{u"TextSelectionBarColor", u"TextSelectionBarIconColor", u"HighlighterPenYellow",
                                    u"HighlighterPenGreen",   u"HighlighterPenBlue",        u"HighlighterPenOrange",
                                    u"HighlighterPenPink",    u"HighlighterPenTextColor",   u"PlanButtonColor",
                                    u"PlanButtonTextColor"};
    EXPECT_EQ(scriptureColoursInReadingRows, expected);
}

TEST(DefaultStylesTest, ScriptureEditionReceivesEveryRowInOrderThenTheCommonStyles) {
    auto config = emptyConfig(common::TomewrightProgram::QELMO);
    DefaultStyles::addDefaultStyles(*config);
    const common::Styles& styles = config->getStyles();
    ASSERT_GT(styles.size(), kRowCount);
    for (int i = 0; i < kRowCount; ++i) {
        const DefaultStyles::Row& row = table()[static_cast<std::size_t>(i)];
        const Style& style = *styles.get(i);
        EXPECT_EQ(style.getName(), row.isSectionHeading() ? style.getName() : row.selector) << i;
        EXPECT_EQ(style.isStylesSectionHeading(), row.isSectionHeading()) << i;
        EXPECT_EQ(style.getDescription().view(), row.description.view()) << i;
        EXPECT_EQ(style.getCategory(), row.category) << i;
        EXPECT_TRUE(style.getApplicableLevels() == row.levels) << i;
        EXPECT_EQ(declarationsOf(style), declarationsOf(row.declarations)) << i;
        if (!row.isSectionHeading()) {
            EXPECT_TRUE(style.isDefault()) << i;
        }
    }
    // The common settings styles follow the scripture rows.
    EXPECT_TRUE(styles.get(kRowCount)->isStylesSectionHeading());
    EXPECT_EQ(styles.get(kRowCount)->getDescription(), String(u"Settings"));
}

TEST(DefaultStylesTest, ReadingEditionReceivesOnlyItsRows) {
    auto config = emptyConfig(common::TomewrightProgram::TOLVE);
    DefaultStyles::addDefaultStyles(*config);
    const common::Styles& styles = config->getStyles();
    std::vector<const Style*> own;
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.get(i)->isStylesSectionHeading() && styles.get(i)->getDescription() == String(u"Settings")) break;
        own.push_back(styles.get(i).get());
    }
    ASSERT_EQ(own.size(), 278u);
    int headings = 0;
    std::map<String, int> position;
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i]->isStylesSectionHeading()) {
            ++headings;
            position[u"#" + own[i]->getDescription()] = static_cast<int>(i);
        } else {
            position[own[i]->getName()] = static_cast<int>(i);
        }
    }
    EXPECT_EQ(headings, 29);
    for (const char16_t* skipped :
         {u"Bottom Navigation", u"Verse of the Day", u"Verse On Image", u"Special Text", u"Footnotes",
          u"Cross References", u"Resources", u"Study Bibles", u"Layout", u"Verse by Verse", u"Annotations",
          u"History", u"Plans", u"Search Results"}) {
        EXPECT_EQ(position.count(u"#" + String(skipped)), 0u) << String(skipped).toUtf8();
    }
    // "Layouts" and "Assistant" keep their headings but none of their styles.
    EXPECT_EQ(position.at(u"#Selectors"), position.at(u"#Layouts") + 1);
    EXPECT_EQ(position.at(u"#Assistant"), static_cast<int>(own.size()) - 1);
    EXPECT_EQ(position.at(u"div.history-message-none"), position.at(u"div.contents-feed-items") + 1);
    EXPECT_EQ(position.at(u"div.history-message-none-info"), position.at(u"div.history-message-none") + 1);
    EXPECT_EQ(position.at(u"div.quiz-button"), position.at(u"div.feed-button") + 1);
    // Rows for both editions apply although some of their colours are the scripture edition's.
    for (const char16_t* name : {u"ui.bar.text-select", u"ui.bar.text-select.icon", u"div.hlp1", u"div.hlp5"}) {
        EXPECT_EQ(position.count(name), 1u) << String(name).toUtf8();
    }
    // Style names whose rows are for the scripture edition only have no style.
    for (const String* name :
         {&StyleName::UI_SELECTOR_TABS, &StyleName::UI_VERSE_BUTTON, &StyleName::UI_PANE1, &StyleName::UI_PANE2,
          &StyleName::UI_PANE1_NAME, &StyleName::UI_PANE2_NAME, &StyleName::UI_PANE_SEPARATOR_LINE,
          &StyleName::UI_PANE_SEPARATOR_HANDLE, &StyleName::UI_PANE_SEPARATOR_HANDLE_GRIP,
          &StyleName::UI_LAYOUTS_TABS, &StyleName::UI_LAYOUTS_TITLE, &StyleName::UI_LAYOUTS_NUMBER,
          &StyleName::UI_LAYOUTS_SELECTOR, &StyleName::UI_VERSE_OF_THE_DAY, &StyleName::UI_TEXT_ON_IMAGE,
          &StyleName::UI_PLANS_TABS, &StyleName::UI_PLANS_TABS_ICON, &StyleName::UI_PLANS_TABS_TEXT}) {
        EXPECT_FALSE(config->getStyles().hasStyle(*name)) << name->toUtf8();
    }
    EXPECT_TRUE(config->getStyles().hasStyle(StyleName::UI_BOOK_SELECTOR));
    EXPECT_TRUE(config->getStyles().hasStyle(StyleName::TEXT_HIGHLIGHTING));
}

TEST(DefaultStylesTest, OtherEditionsAndNoneTakeTheScriptureRows) {
    for (const std::optional<common::TomewrightProgram>& program :
         {std::optional(common::TomewrightProgram::MIWEN), std::optional(common::TomewrightProgram::ZEPHY),
          std::optional<common::TomewrightProgram>()}) {
        auto config = emptyConfig(common::TomewrightProgram::QELMO);
        config->setProgram(program);
        DefaultStyles::addDefaultStyle(*config, rowIndexOf(StyleName::UI_PLANS_TABS));
        EXPECT_TRUE(config->getStyles().hasStyle(StyleName::UI_PLANS_TABS));
    }
}

TEST(DefaultStylesTest, ExistingStyleInOtherCaseIsReplacedInPlace) {
    auto config = emptyConfig(common::TomewrightProgram::QELMO);
    common::Styles& styles = config->getStyles();
    styles.addStyle(u"div.mine", u"Mine", u"color: red;", Style::SC_CUSTOM);
    styles.addStyle(u"UI.Background", u"My Background", u"color: red; font-size: 3px;", Style::SC_CUSTOM);
    DefaultStyles::addDefaultStyles(*config);

    int count = 0;
    for (const auto& style : styles) count += style->getName().equalsIgnoreCase(u"ui.background");
    EXPECT_EQ(count, 1);
    const Style& style = *styles.get(1);
    EXPECT_EQ(style.getName(), String(u"UI.Background"));
    EXPECT_EQ(style.getDescription(), String(u"My Background"));
    EXPECT_EQ(declarationsOf(style), declarationsOf(String(u"background-color: BackgroundColor;")));
    EXPECT_FALSE(style.hasProperty(u"font-size"));
    EXPECT_TRUE(style.isDefault());
    EXPECT_EQ(style.getCategory(), Style::SC_UI);
    EXPECT_TRUE(style.getApplicableLevels() == StyleLevels{StyleLevel::APP_LEVEL});
}

// Applying the defaults again (as a configuration that is cleared and initialised twice does)
// keeps one style per selector and one heading per section.
TEST(DefaultStylesTest, ApplyingTwiceAddsNoSecondStyleOrHeading) {
    for (common::TomewrightProgram program : {common::TomewrightProgram::QELMO, common::TomewrightProgram::TOLVE}) {
        auto config = emptyConfig(program);
        for (int i = 0; i < kRowCount; ++i) DefaultStyles::addDefaultStyle(*config, i);
        std::vector<String> names;
        for (const auto& style : config->getStyles()) names.push_back(style->getName() + u"|" + style->getDescription());
        for (int i = 0; i < kRowCount; ++i) DefaultStyles::addDefaultStyle(*config, i);
        std::vector<String> again;
        for (const auto& style : config->getStyles()) again.push_back(style->getName() + u"|" + style->getDescription());
        EXPECT_EQ(again, names);

        auto whole = emptyConfig(program);
        DefaultStyles::addDefaultStyles(*whole);
        const std::vector<String> once = headingsOf(whole->getStyles());
        DefaultStyles::addDefaultStyles(*whole);
        std::vector<String> twice = headingsOf(whole->getStyles());
        for (const String& heading : headingsOf(config->getStyles())) {
            EXPECT_EQ(std::count(twice.begin(), twice.end(), heading), 1) << heading.toUtf8();
        }
    }
}

TEST(DefaultStylesTest, EmptyCellsGiveEmptyStyleParts) {
    auto config = emptyConfig(common::TomewrightProgram::QELMO);
    DefaultStyles::addDefaultStyles(*config);
    const auto glossary = config->getStyles().getStyle(u"span.glossary");
    ASSERT_NE(glossary, nullptr);
    EXPECT_EQ(glossary->getDeclarations().size(), 0);
    EXPECT_FALSE(glossary->hasDescription());
    const auto wordList = config->getStyles().getStyle(u"span.wg");
    ASSERT_NE(wordList, nullptr);
    EXPECT_EQ(wordList->getDeclarations().size(), 0);
    EXPECT_EQ(wordList->getDescription(), String(u"Greek Word List Entry"));
    const auto icon = config->getStyles().getStyle(u"button.resource-collapsible-button:after");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPropertyValue(u"content"), String(u"''"));
    EXPECT_EQ(icon->getPropertyValue(u"border-right"), String(u"2px solid ResourceButtonTextColor"));
}

TEST(DefaultStylesTest, RestoreToDefaults) {
    auto config = emptyConfig(common::TomewrightProgram::QELMO);
    DefaultStyles::addDefaultStyles(*config);
    common::Styles& styles = config->getStyles();
    const int size = styles.size();

    // An edited style gets back exactly its row; the description stays.
    const auto verse = styles.getStyle(u"span.v");
    verse->addOrModifyDeclaration(u"color", u"red");
    verse->addOrModifyDeclaration(u"letter-spacing", u"2px");
    verse->setDescription(u"My verse numbers");
    verse->setIsDefault(false);
    DefaultStyles::restoreToDefaults(*config, Style(u"span.v"));
    EXPECT_EQ(declarationsOf(*verse), declarationsOf(table()[rowIndexOf(u"span.v")].declarations));
    EXPECT_EQ(verse->getDescription(), String(u"My verse numbers"));
    EXPECT_TRUE(verse->isDefault());

    // A removed style comes back at the end of the list.
    styles.removeStyle(String(u"div.p"));
    DefaultStyles::restoreToDefaults(*config, Style(u"div.p"));
    EXPECT_EQ(styles.get(styles.size() - 1)->getName(), String(u"div.p"));
    EXPECT_EQ(styles.size(), size);

    // Nothing for an unknown name, a name in other letter case, or a section heading.
    const auto body = styles.getStyle(u"body");
    body->addOrModifyDeclaration(u"color", u"red");
    DefaultStyles::restoreToDefaults(*config, Style(u"div.no-such-style"));
    DefaultStyles::restoreToDefaults(*config, Style(u"BODY"));
    DefaultStyles::restoreToDefaults(*config, Style(u""));
    EXPECT_EQ(styles.size(), size);
    EXPECT_EQ(body->getPropertyValue(u"color"), String(u"red"));
}

TEST(DefaultStylesTest, RestoreSkipsRowsOfTheOtherEdition) {
    auto config = emptyConfig(common::TomewrightProgram::TOLVE);
    DefaultStyles::restoreToDefaults(*config, Style(StyleName::UI_PANE1));
    EXPECT_EQ(config->getStyles().size(), 0);
    DefaultStyles::restoreToDefaults(*config, Style(StyleName::UI_BOOK_SELECTOR));
    EXPECT_EQ(config->getStyles().size(), 1);
}

TEST(DefaultStylesTest, RowIndexOutsideTheTableIsAnError) {
    auto config = emptyConfig(common::TomewrightProgram::QELMO);
    EXPECT_THROW(DefaultStyles::addDefaultStyle(*config, -1), std::out_of_range);
    EXPECT_THROW(DefaultStyles::addDefaultStyle(*config, kRowCount), std::out_of_range);
    EXPECT_EQ(config->getStyles().size(), 0);
    DefaultStyles::addDefaultStyle(*config, kRowCount - 1);
    EXPECT_EQ(config->getStyles().size(), 1);
}

} // namespace
} // namespace rizezivor
