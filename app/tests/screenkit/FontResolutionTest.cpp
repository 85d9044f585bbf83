// The font manager over a recording font service: the family:weight:style cache and its one
// registration per key, failures asked again, the getters' fixed style names, the interface
// language's family, the sizes of a ready font, and the display names of the font records.
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "../support/ScreensFixture.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Styles.h"
#include "common/writingsystem/WritingSystem.h"
#include "platform/text/FontService.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <vector>

using screenstest::ScreensFixture;

namespace {

/// Answers "PS-" + the file name for every file but the broken ones, and records each ask.
class RecordingFontService final : public platform::FontService {
public:
    std::optional<platform::FontFace> registerFile(const std::filesystem::path&, const common::String& name) override {
        asked.push_back(name);
        if (broken.count(name) != 0) return std::nullopt;
        platform::FontFace face;
        face.postScriptName = u"PS-" + name;
        return face;
    }
    std::uint64_t fontsChanged() const override { return asked.size(); }

    std::vector<common::String> asked;
    std::set<common::String> broken;
};

class FontResolutionTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        platform::FontService::setCurrent(&service);
        savedAssets = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = std::filesystem::path("/publication/assets");
        addFont(u"DejaVu Serif", u"DejaVuSerif.ttf", u"font-weight: normal");
        addFont(u"DejaVu Serif", u"DejaVuSerif-Bold.ttf", u"font-weight: bold");
        addFont(u"Noto Serif", u"NotoSerif-Regular.ttf", u"font-weight: normal");
        fonts.emplace(&context->getConfig());
    }
    void TearDown() override {
        app::runtimeAssetsUrl() = savedAssets;
        platform::FontService::setCurrent(nullptr);
        ScreensFixture::TearDown();
    }
    void addFont(const char16_t* family, const char16_t* file, const char16_t* declarations) {
        auto font = library->getConfig().getFonts().add(family);
        font->setFilename(file);
        font->setDeclarations(declarations);
    }
    void declare(const common::String& style, const char16_t* declarations) {
        library->getConfig().getStyles().getOrAddStyle(style)->setDeclarations(declarations);
    }
    std::shared_ptr<app::BookCollection> collection() { return context->getBookManager().getCurrentBookCollection(); }

    RecordingFontService service;
    std::optional<std::filesystem::path> savedAssets;
    std::optional<app::FontManager> fonts;
};

TEST_F(FontResolutionTest, EachFamilyWeightAndStyleIsRegisteredOnceUnderItsKey) {
    EXPECT_EQ(fonts->getFontNameForFamily(u"DejaVu Serif", std::nullopt, std::nullopt), u"PS-DejaVuSerif.ttf");
    EXPECT_EQ(fonts->getFontNameForFamily(u"DejaVu Serif", std::nullopt, std::nullopt), u"PS-DejaVuSerif.ttf");
    EXPECT_EQ(service.asked.size(), 1u) << "the second ask is answered from the cache";
    EXPECT_EQ(fonts->getFontNameForFamily(u"DejaVu Serif", common::String(u"bold"), std::nullopt), u"PS-DejaVuSerif-Bold.ttf");
    // A family the publication does not ship takes its first font of that weight.
    EXPECT_EQ(fonts->getFontNameForFamily(u"Foo", std::nullopt, std::nullopt), u"PS-DejaVuSerif.ttf");
    // Keys keep the family as given: another case is another key, resolved without case.
    EXPECT_EQ(fonts->getFontNameForFamily(u"noto serif", common::String(u"normal"), common::String(u"italic")),
              u"PS-NotoSerif-Regular.ttf");
    const std::map<common::String, common::String> expected = {
        {u"DejaVu Serif:normal:", u"PS-DejaVuSerif.ttf"},
        {u"DejaVu Serif:bold:", u"PS-DejaVuSerif-Bold.ttf"},
        {u"Foo:normal:", u"PS-DejaVuSerif.ttf"},
        {u"noto serif:normal:italic", u"PS-NotoSerif-Regular.ttf"},
    };
    EXPECT_EQ(fonts->getRegisteredFonts(), expected);
    EXPECT_EQ(service.asked.size(), 4u);
}

TEST_F(FontResolutionTest, FailuresGiveTheSystemFontAndAreAskedAgain) {
    service.broken.insert(u"NotoSerif-Regular.ttf");
    EXPECT_EQ(fonts->getFontNameForFamily(u"Noto Serif", std::nullopt, std::nullopt), u"");
    EXPECT_EQ(fonts->getFontNameForFamily(u"Noto Serif", std::nullopt, std::nullopt), u"");
    EXPECT_EQ(service.asked.size(), 2u) << "a failure is not cached";
    service.broken.clear();
    EXPECT_EQ(fonts->getFontNameForFamily(u"Noto Serif", std::nullopt, std::nullopt), u"PS-NotoSerif-Regular.ttf");

    // A failed file gives the system font even where the desktop has a font of that family.
    service.broken.insert(u"DejaVuSerif-Bold.ttf");
    EXPECT_EQ(fonts->getFontNameForFamily(u"DejaVu Serif", common::String(u"bold"), std::nullopt), u"");

    // Without an assets folder no file is asked for, and the desktop's own family answers.
    app::runtimeAssetsUrl().reset();
    const common::String desktop = platform::Font::make(u"DejaVu Sans", 12) ? u"DejaVu Sans" : u"";
    EXPECT_EQ(fonts->getFontNameForFamily(u"DejaVu Sans", std::nullopt, std::nullopt), desktop);
    EXPECT_EQ(service.asked.size(), 4u);
    EXPECT_TRUE(fonts->getRegisteredFonts().count(u"DejaVu Sans:normal:") == 0) << "only publication fonts are kept";
}

// Each screen element's getter asks one fixed style, for the collection given or for none.
TEST_F(FontResolutionTest, EveryGetterAsksItsOwnStyle) {
    using Getter = std::function<common::String(app::FontManager&, const std::shared_ptr<app::BookCollection>&)>;
    struct Row {
        const char* getter;
        const char16_t* style;
        bool usesCollection;
        Getter get;
    };
    const std::vector<Row> rows = {
        {"SearchText", u"ui.search.entry-text", false, [](auto& f, auto&) { return f.getSearchTextFontName(); }},
        {"SearchReference", u"ui.search.results-reference", true, [](auto& f, auto& c) { return f.getSearchReferenceFontName(c); }},
        {"SearchContext", u"ui.search.results-context", true, [](auto& f, auto& c) { return f.getSearchContextFontName(c); }},
        {"BookList list", u"ui.button.book-list", true, [](auto& f, auto& c) { return f.getBookListFontName(c, true); }},
        {"BookList grid", u"ui.button.book-grid", true, [](auto& f, auto& c) { return f.getBookListFontName(c, false); }},
        {"BookSectionHeader", u"ui.text.book-group-title", true, [](auto& f, auto& c) { return f.getBookSectionHeaderFontName(c); }},
        {"BookSelector", u"ui.selector.book", true, [](auto& f, auto& c) { return f.getBookSelectorFontName(c); }},
        {"ChapterSelector", u"ui.selector.chapter", true, [](auto& f, auto& c) { return f.getChapterSelectorFontName(c); }},
        {"ChapterButton", u"ui.button.chapter-number", true, [](auto& f, auto& c) { return f.getChapterButtonFontName(c); }},
        {"Pane1Selector", u"ui.pane1.name", true, [](auto& f, auto& c) { return f.getPane1SelectorFontName(c); }},
        {"Pane2Selector", u"ui.pane2.name", true, [](auto& f, auto& c) { return f.getPane2SelectorFontName(c); }},
        {"UIMenu", u"ui.menu", false, [](auto& f, auto& c) { return f.getUIMenuFontName(c); }},
        {"UIDrawer", u"ui.drawer.item.text", false, [](auto& f, auto&) { return f.getUIDrawerFontName(); }},
        {"UIMessageBox", u"ui.search.entry-text", false, [](auto& f, auto& c) { return f.getUIMessageBoxName(c); }},
        {"SongTitle", u"ui.song.title", true, [](auto& f, auto& c) { return f.getSongTitleFontName(c, nullptr); }},
        {"SongNumber", u"ui.song.number", true, [](auto& f, auto& c) { return f.getSongNumberFontName(c, nullptr); }},
        {"SongTab", u"ui.song.tabs", true, [](auto& f, auto& c) { return f.getSongTabFontName(c, nullptr); }},
        {"ScreenTitle (current collection)", u"ui.screen-title", true, [](auto& f, auto&) { return f.getScreenTitleFontName(); }},
        {"SearchEntry", u"ui.search.entry-text", true, [](auto& f, auto& c) { return f.getSearchEntryFontName(c); }},
        {"AudioRepeatHint", u"ui.bar.audio.hint.text", false, [](auto& f, auto&) { return f.getAudioRepeatHintFontName(); }},
        {"SettingsTitle", u"div.settings-list-title", false, [](auto& f, auto&) { return f.getSettingsTitleFontName(); }},
    };
    auto current = collection();
    ASSERT_TRUE(current);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.getter);
        // Only this row's style names a family: the publication's Noto Serif, the collection's
        // DejaVu Serif bold.
        library->getConfig().getStyles().clear();
        current->getStylesInfo().getStyles().clear();
        declare(row.style, u"font-family: Noto Serif");
        current->getStylesInfo().getStyles().addStyle(row.style, u"font-family: DejaVu Serif; font-weight: bold");
        app::FontManager manager(&context->getConfig());
        EXPECT_EQ(row.get(manager, current), row.usesCollection ? u"PS-DejaVuSerif-Bold.ttf" : u"PS-NotoSerif-Regular.ttf");
        for (const Row& other : rows) {
            if (common::String(other.style) != row.style) {
                EXPECT_EQ(other.get(manager, current), u"") << other.getter;
            }
        }
    }
}

TEST_F(FontResolutionTest, SystemAndTheInterfaceLanguagesFamily) {
    declare(u"ui.selector.book", u"font-family: system; font-weight: bold; font-size: 22");
    EXPECT_EQ(fonts->getFontNameForStyle(u"ui.selector.book", nullptr, nullptr), u"");
    EXPECT_EQ(fonts->getFontForStyle(u"ui.selector.book", 17, nullptr, nullptr), platform::Font::boldSystemFont(22));
    // No family: the interface language's, with the copy's weight; none at all: "system".
    declare(u"ui.selector.book", u"font-weight: bold");
    EXPECT_EQ(fonts->getFontNameForStyle(u"ui.selector.book", nullptr, nullptr), u"");
    auto& config = library->getConfig();
    auto language = config.addInterfaceLanguage(u"fr");
    language->setFontFamily(u"DejaVu Serif");
    config.getTranslationMappings().setLanguage(u"fr");
    EXPECT_EQ(fonts->getFontNameForStyle(u"ui.selector.book", nullptr, nullptr), u"PS-DejaVuSerif-Bold.ttf");
    config.getTranslationMappings().setLanguage(u"en");
}

// The size of a ready font comes from the app-level style, scaled, whatever the collection says.
TEST_F(FontResolutionTest, AReadyFontTakesTheAppLevelSize) {
    declare(u"ui.selector.book", u"font-family: system; font-size: 20");
    auto current = collection();
    current->getStylesInfo().getStyles().addStyle(u"ui.selector.book", u"font-size: 30");
    EXPECT_EQ(fonts->getFontForStyle(u"ui.selector.book", 17, current, nullptr), platform::Font::systemFont(20));
    EXPECT_DOUBLE_EQ(fonts->getFontSizeForStyle(u"ui.selector.book", 17, current, nullptr), 30);
    declare(u"ui.selector.book", u"font-weight: 700");
    EXPECT_EQ(fonts->getFontForStyle(u"ui.selector.book", 17, nullptr, nullptr), platform::Font::systemFont(17))
        << "only the word bold makes the system font bold";
}

TEST_F(FontResolutionTest, DisplayNamesOfFontFamilies) {
    auto& list = library->getConfig().getFonts();
    auto named = list.add(u"Noto Naskh Arabic");
    named->setDisplayName(u"Naskh");
    auto derived = list.add(u"Noto Sans");
    derived->setName(u"Noto Sans Bold (Arabic)");
    list.add(u"DejaVu Sans Mono");
    struct Case {
        const char16_t* family;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"Noto Naskh Arabic", u"Naskh"}, {u"Noto Sans", u"Noto Sans"}, {u"DejaVu Sans Mono", u"DejaVu Sans Mono"},
        {u"noto naskh arabic", u""},      {u"Not Shipped", u""},        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::TextAppearanceFont::getFontDisplayName(list, c.family), c.shown) << common::String(c.family).toUtf8();
    }
}

}  // namespace
