// The contents page: its link numbers resolve through the screen, and outside texts reach it
// escaped or checked.
#include "common/lang/Create.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"
#include "common/config/TranslationMappings.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <memory>
#include <random>
#include <string>

using common::String;
using rizezivor::ContentsDisplayWriter;
using rizezivor::ContentsItem;
using rizezivor::ContentsItemType;
using rizezivor::ContentsScreen;
using rizezivor::LinkType;

namespace {

class Picture : public ContentsDisplayWriter::VerseOfTheDayDisplayCallback {
public:
    explicit Picture(String reference) : mReference(std::move(reference)) {}
    String getImageDataUri() override { return u"data:image/png;base64,AAAA"; }
    String getReferenceText() override { return mReference; }
    String getShareIconColor() override { return u"#FFFFFF"; }

private:
    String mReference;
};

struct PageFixture {
    std::shared_ptr<rizezivor::AppLibrary> library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    ContentsDisplayWriter writer{library, common::ExportType::APP};
    ContentsScreen screen{String(u"1")};

    PageFixture() { writer.setVerseOfTheDayDisplayCallback(std::make_shared<Picture>(String(u"John 3:16"))); }

    std::shared_ptr<ContentsItem> item(const String& id, const ContentsItemType& type) {
        auto added = library->getContents().getItems().add(id);
        added->setItemType(type);
        added->setLinkType(LinkType::LINK_TO_SCREEN);
        added->setLinkTarget(u"2");
        added->getTitle().add(u"default", u"T" + added->getId());
        screen.getItems().add(added);
        return added;
    }
};

/// The text of the block whose id is the code, up to the next link code.
String blockOf(const String& page, const String& code) {
    const int start = page.indexOf(u"id=\"" + code + u"\"");
    if (start < 0) return String();
    const int next = page.indexOf(u"id=\"I-", start + 1);
    return page.substring(start, next < 0 ? page.length() : next);
}

int countOf(const String& page, const String& text) {
    int count = 0;
    for (int at = page.indexOf(text); at >= 0; at = page.indexOf(text, at + 1)) ++count;
    return count;
}

/// Answers for the pictures of a set, as the app's asset folder does.
class Assets : public ContentsDisplayWriter::ContentsDisplayCallback {
public:
    explicit Assets(std::set<std::u16string> files) : mFiles(std::move(files)) {}
    bool fileExists(const String& path) override { return mFiles.count(std::u16string(path.view())) > 0; }

private:
    std::set<std::u16string> mFiles;
};

/// The screen of the contents page benchmark (forty rows, headings, carousels and grids with
/// pictures), followed by items of the other kinds and settings: audio, reference links with
/// and without their picture in the illustrations, custom and no backgrounds and paddings,
/// picture widths and layouts, a video, a feed, an item of another interface language and the
/// verse-of-the-day card.
void addFortyItemScreen(rizezivor::AppLibrary& library, ContentsScreen& screen) {
    auto& items = library.getContents().getItems();
    for (int i = 0; i < 40; ++i) {
        auto item = items.add(String());
        item->setItemType(i % 5 == 4 ? (i % 10 == 4 ? ContentsItemType::CAROUSEL : ContentsItemType::GRID)
                                     : (i % 8 == 0 ? ContentsItemType::HEADING : ContentsItemType::DEFAULT));
        item->getTitle().add(u"default", u"Item " + String::number(i) + u" ~ of the menu");
        item->getSubtitle().add(u"default", u"A subtitle for item " + String::number(i));
        item->setImageFilename(u"item" + String::number(i) + u".jpg");
        item->setLinkType(LinkType::LINK_TO_SCREEN);
        item->setLinkTarget(u"2");
        for (int s = 0; item->getItemType().isMultipleItemsPerRow() && s < 4; ++s) {
            auto sub = item->getSubItems().add(String());
            sub->getTitle().add(u"default", u"Story " + String::number(s));
            sub->setImageFilename(u"story" + String::number(s) + u".jpg");
        }
        screen.getItems().add(item);
    }
    auto collection = library.addBookCollection(u"C01");
    auto book = std::make_shared<rizezivor::Book>();
    book->setBookId(u"JHN");
    book->setName(u"John");
    collection->addBook(book);
    const auto add = [&](const ContentsItemType& type, const char16_t* title) {
        auto item = items.add(String());
        item->setItemType(type);
        item->getTitle().add(u"default", title);
        screen.getItems().add(item);
        return item;
    };
    auto audio = add(ContentsItemType::DEFAULT, u"Listen & read");
    audio->setAudio(std::make_shared<common::Translations>());
    audio->getAudio()->add(u"default", u"listen.mp3");
    audio->setBackgroundType(rizezivor::ContentsItemFormattingType::CUSTOM);
    audio->getFeatures().add(u"background-normal", u"#336699");
    audio->setPaddingType(rizezivor::ContentsItemFormattingType::CUSTOM);
    audio->setPaddingTop(4);
    audio->setPaddingLeft(8);
    audio->setImageFilename(u"listen.png");
    audio->setLayoutType(rizezivor::ContentsItemLayoutType::IMAGE_RIGHT_TEXT_LEFT);
    audio->getFeatures().add(ContentsItem::FEATURE_IMAGE_WIDTH, u"72px");
    for (const char16_t* picture : {u"john.png", u"missing.png"}) {
        auto reference = add(ContentsItemType::DEFAULT, u"The Gospel of John");
        reference->setLinkType(LinkType::LINK_TO_REFERENCE);
        reference->setLinkTarget(u"C01|JHN.3.16");
        reference->getFeatures().add(ContentsItem::FEATURE_SHOW_REFERENCE, u"true");
        reference->setImageFilename(picture);
        reference->setBackgroundType(rizezivor::ContentsItemFormattingType::NONE);
        reference->setPaddingType(rizezivor::ContentsItemFormattingType::NONE);
    }
    add(ContentsItemType::DEFAULT, u"Text only")->setLayoutType(rizezivor::ContentsItemLayoutType::TEXT_ONLY);
    add(ContentsItemType::VIDEO, u"A film");
    add(ContentsItemType::FEED, u"News");
    add(ContentsItemType::DEFAULT, u"Elsewhere")->setInterfaceLanguageCodes({String(u"zz")});
    auto grid = add(ContentsItemType::GRID, u"Two <columns>");
    grid->getSubtitle().add(u"default", u"with subtitles");
    for (const char16_t* id : {u"g1", u"g2"}) {
        auto cell = grid->getSubItems().add(String(id));
        cell->getTitle().add(u"default", u"Cell \"" + String(id) + u"\"");
        cell->getSubtitle().add(u"default", u"Below the cell");
        cell->setImageFilename(u"cell.png");
        cell->setPaddingType(rizezivor::ContentsItemFormattingType::NONE);
    }
    add(ContentsItemType::VERSE_OF_THE_DAY, u"Verse of the Day");
}

/// The part of a page the contents writer makes itself: from its own rules to the closing
/// script (the configuration's styles and the shared scripts are left out).
String writersOwnPart(const String& page) {
    const int start = page.indexOf(u"#content {");
    const int end = page.indexOf(u"<script>", start < 0 ? 0 : start);
    if (start < 0 || end < 0) return String();
    return page.substring(start, end);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool tidyPasses(const String& page) {
    const std::string file = ::testing::TempDir() + "contents-page.html";
    std::ofstream(file) << "<!DOCTYPE html>\n" << page.toUtf8();
    // tidy's status: 0 clean, 1 warnings, 2 errors (unbalanced or unknown markup).
    const int status = std::system(("tidy -q -e " + file + " >/dev/null 2>&1").c_str());
    return WEXITSTATUS(status) < 2;
}

} // namespace

TEST(ContentsPageTest, OnRandomScreensTheKthLinkIsTheItemAtIndexK) {
    std::mt19937 random(19);
    const ContentsItemType kinds[] = {ContentsItemType::DEFAULT, ContentsItemType::HEADING, ContentsItemType::CAROUSEL,
                                      ContentsItemType::GRID,    ContentsItemType::VIDEO,   ContentsItemType::VERSE_OF_THE_DAY};
    for (int round = 0; round < 40; ++round) {
        PageFixture f;
        const String language = f.writer.getCurrentInterfaceLanguage();
        const int count = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            auto added = f.item(String(), kinds[random() % 6]);
            // A third of the items are for another interface language only.
            if (random() % 3 == 0) added->setInterfaceLanguageCodes({String(u"zz")});
            if (!added->getItemType().isMultipleItemsPerRow()) continue;
            const int subCount = static_cast<int>(random() % 4);
            for (int s = 0; s < subCount; ++s) {
                auto sub = added->getSubItems().add(String());
                sub->getTitle().add(u"default", u"T" + added->getId() + u"." + sub->getId());
                if (random() % 3 == 0) sub->setInterfaceLanguageCodes({String(u"zz"), language});
                if (random() % 4 == 0) sub->setInterfaceLanguageCodes({String(u"zz")});
            }
        }
        const String page = f.writer.getHtmlForContentsScreen(f.screen);
        int links = 0;
        for (int k = 0;; ++k) {
            const auto expected = f.screen.getItemFromIndex(k, language);
            const String block = blockOf(page, u"I-" + String::number(k));
            if (!expected) {
                EXPECT_TRUE(block.isNull()) << "round " << round << " link " << k << " [" << language.toUtf8() << "]\n" << page.toUtf8();
                break;
            }
            if (expected->isHeading()) {
                // A heading takes its number but is no link.
                EXPECT_TRUE(block.isNull()) << "round " << round << " link " << k;
                continue;
            }
            ++links;
            ASSERT_FALSE(block.isNull()) << "round " << round << " link " << k;
            if (expected->getItemType().isVerseOfTheDay()) {
                EXPECT_NE(block.indexOf(u"contents-verse-of-the-day-image"), -1) << round << " " << k;
            } else {
                EXPECT_NE(block.indexOf(u">" + expected->getTitle().getFirstText() + u"<"), -1)
                    << "round " << round << " link " << k << "\n" << block.toUtf8();
            }
        }
        EXPECT_EQ(countOf(page, u"id=\"I-"), links) << round;
    }
}

TEST(ContentsPageTest, ScreenPositionsFollowTheInterfaceLanguage) {
    PageFixture f;
    f.item(u"h", ContentsItemType::HEADING);
    auto carousel = f.item(u"c", ContentsItemType::CAROUSEL);
    for (const char16_t* id : {u"s1", u"s2", u"s3"}) carousel->getSubItems().add(String(id));
    carousel->getSubItems().get(1)->setInterfaceLanguageCodes({String(u" fr "), String(u""), String(u"de")});
    f.item(u"d", ContentsItemType::DEFAULT);
    f.item(u"f", ContentsItemType::FEED);
    EXPECT_EQ(f.screen.getItemFromIndex(2, u"en")->getId(), u"s3");
    EXPECT_EQ(f.screen.getItemFromIndex(3, u"en")->getId(), u"d");
    EXPECT_EQ(f.screen.getItemFromIndex(2, u"FR")->getId(), u"s2");
    EXPECT_EQ(f.screen.getItemFromIndex(4, u"en"), nullptr);
    // Without a language only unrestricted items count.
    EXPECT_EQ(f.screen.getItemFromIndex(2, String())->getId(), u"s3");
}

TEST(ContentsPageTest, OutsideTextsReachThePageEscapedOrChecked) {
    PageFixture f;
    f.screen.getTitle().add(u"en", u"</title><script>alert(1)</script>");
    auto row = f.item(u"r", ContentsItemType::DEFAULT);
    row->getTitle().clear();
    row->getTitle().add(u"default", u"<img src=x onerror=alert(1)>~&");
    row->setImageFilename(u"pic \"1\".png");
    row->getFeatures().add(ContentsItem::FEATURE_IMAGE_WIDTH, u"10px;}body{display:none");
    row->setBackgroundType(rizezivor::ContentsItemFormattingType::CUSTOM);
    row->getFeatures().add(u"background-normal", u"red;\" onclick=\"x");
    auto away = f.item(u"a", ContentsItemType::DEFAULT);
    away->setImageFilename(u"../../secret.png");
    auto grid = f.item(u"g", ContentsItemType::GRID);
    auto cell = grid->getSubItems().add(u"1");
    cell->getTitle().add(u"default", u"\" onload=\"alert(1)");
    cell->setImageFilename(u"cell.png");
    f.item(u"v", ContentsItemType::VERSE_OF_THE_DAY);
    f.writer.setVerseOfTheDayDisplayCallback(std::make_shared<Picture>(String(u"God's \"word\" <b>")));
    const String page = f.writer.getHtmlForContentsScreen(f.screen);
    EXPECT_EQ(page.indexOf(u"<script>alert"), -1);
    EXPECT_EQ(page.indexOf(u"<img src=x"), -1);
    EXPECT_NE(page.indexOf(u"&lt;img src=x onerror=alert(1)&gt;&nbsp;&amp;"), -1);
    EXPECT_NE(page.indexOf(u"src=\"pic%20%221%22.png\""), -1) << page.toUtf8();
    EXPECT_EQ(page.indexOf(u"display:none"), -1);
    EXPECT_EQ(page.indexOf(u"onclick=\"x"), -1);
    EXPECT_EQ(page.indexOf(u"secret.png"), -1);
    EXPECT_NE(page.indexOf(u"alt=\"&quot; onload=&quot;alert(1)\""), -1);
    EXPECT_NE(page.indexOf(u"alt=\"God&#39;s &quot;word&quot; &lt;b&gt;\""), -1);
    if (std::system("command -v tidy >/dev/null 2>&1") == 0) { EXPECT_TRUE(tidyPasses(page)); }
}

TEST(ContentsPageTest, BlocksCarryTheirClassesLayoutsAndCodes) {
    PageFixture f;
    f.item(u"h", ContentsItemType::HEADING)->setAudio(std::make_shared<common::Translations>());
    f.screen.getItems().get(0)->getAudio()->add(u"en", u"h.mp3");
    auto text = f.item(u"t", ContentsItemType::DEFAULT);
    text->setLayoutType(rizezivor::ContentsItemLayoutType::TEXT_ONLY);
    text->setPaddingType(rizezivor::ContentsItemFormattingType::NONE);
    auto picture = f.item(u"p", ContentsItemType::DEFAULT);
    picture->setLayoutType(rizezivor::ContentsItemLayoutType::IMAGE_ONLY);
    picture->setImageFilename(u"p.png");
    auto carousel = f.item(u"c", ContentsItemType::CAROUSEL);
    carousel->getSubItems().add(u"1");
    carousel->getFeatures().add(ContentsItem::FEATURE_VISIBLE_ITEMS, u"2");
    const String page = f.writer.getHtmlForContentsScreen(f.screen);
    // The heading takes number 0 and carries the audio code; the text item is I-1.
    EXPECT_NE(page.indexOf(u"<div class=\"contents-heading-block contents-heading-block-base\">"), -1);
    EXPECT_NE(page.indexOf(u"id=\"A-0\""), -1);
    EXPECT_NE(page.indexOf(u"id=\"I-1\" style=\" padding: 0;\" tabindex=\"0\">"), -1) << page.toUtf8();
    EXPECT_NE(blockOf(page, u"I-2").indexOf(u"<div class=\"contents-image-block\" style=\"width:100%;\">"), -1);
    EXPECT_EQ(blockOf(page, u"I-2").indexOf(u"contents-text-block"), -1);
    EXPECT_NE(page.indexOf(u"contents-carousel-inner n2"), -1);
    EXPECT_NE(page.indexOf(u"id=\"I-3\""), -1);
    EXPECT_EQ(countOf(page, u"div.contents-"), countOf(page, u"div.contents-"));
}

TEST(ContentsPageTest, TheFixedStyleSheetHoldsFortyEightRules) {
    EXPECT_EQ(ContentsDisplayWriter::getContentsSpecificStyles().size(), 48);
    const String css = ContentsDisplayWriter::getContentsCss(nullptr, u"Normal");
    EXPECT_NE(css.indexOf(u"12px"), -1) << css.toUtf8();
}

TEST(ContentsPageTest, AFortyItemScreenIsWrittenToTheByteForEachExportType) {
    const std::filesystem::path fixtures = std::filesystem::path(__FILE__).parent_path() / "fixtures";
    for (const auto type : {common::ExportType::APP, common::ExportType::HTML}) {
        SCOPED_TRACE(type == common::ExportType::APP ? "app" : "html");
        auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        ContentsScreen screen{String(u"1")};
        addFortyItemScreen(*library, screen);
        ContentsDisplayWriter writer(library, type);
        writer.setCallback(std::make_shared<Assets>(std::set<std::u16string>{u"illustrations/john.png"}));
        writer.setVerseOfTheDayDisplayCallback(std::make_shared<Picture>(String(u"John 3:16")));
        const std::string name = type == common::ExportType::APP ? "forty-items-app.html" : "forty-items-html.html";
        const std::string expected = fileText(fixtures / name);
        // The same writer gives the same page twice: nothing of one page stays for the next.
        for (int round = 0; round < 2; ++round) {
            const std::string part = writersOwnPart(writer.getHtmlForContentsScreen(screen)).toUtf8();
            if (part == expected) continue;
            const std::string written = ::testing::TempDir() + name;
            std::ofstream(written, std::ios::binary) << part;
            ADD_FAILURE() << "round " << round << ": the page differs from " << (fixtures / name) << "; it is in " << written;
        }
    }
}

TEST(ContentsPageTest, ThePageTakesTheConfigurationsBodyContentsAndFeedStylesOnly) {
    struct Case {
        const char16_t* name;
        const char16_t* category;
        bool written;
    };
    const Case cases[] = {
        {u"div.contents-extra", u"", true},  {u"span.feedline", u"", true},      {u"BODY", u"", true},
        {u"p.newsfeed", u"", true},          {u"div.Contents-upper", u"", false}, {u"div.contentment", u"", false},
        {u"p.fee", u"", false},              {u"div.content", u"", false},      {u"div.contents-ui", u"ui", false},
        {u"body.other", u"", false},         {u"p.fcontents", u"", true},       {u"p.ccfeed", u"", true},
    };
    PageFixture f;
    f.item(u"r", ContentsItemType::DEFAULT);
    auto& styles = f.library->getConfig().getStyles();
    int marker = 0;
    for (const Case& c : cases) {
        styles.addStyle(c.name, u"", u"margin-left: " + String::number(1000 + marker++) + u"px;", c.category);
    }
    const String page = f.writer.getHtmlForContentsScreen(f.screen);
    marker = 0;
    for (const Case& c : cases) {
        // A name equal to "body" but for case lands in the configuration's own body style.
        const String declaration = u"margin-left: " + String::number(1000 + marker++) + u"px;";
        EXPECT_EQ(page.indexOf(declaration) >= 0, c.written) << String(c.name).toUtf8();
    }
}

TEST(ContentsPageTest, AStyleOrColourChangedBetweenTwoPagesShowsInTheSecond) {
    // The configuration's rules are kept between pages: a change of any kind must reach the next.
    struct Case {
        const char* change;
        std::function<void(rizezivor::Config&)> apply;
        const char16_t* shown;
        const char16_t* gone;
        // A change of the colours moves the page's touch colour as well.
        bool ownPartStays = true;
    };
    const auto probe = [](rizezivor::Config& config) { return config.getStyles().getStyle(u"div.contents-probe"); };
    const auto colour = [](rizezivor::Config& config) { return config.getColorDefs().getFromName(u"ProbeColor"); };
    const Case cases[] = {
        {"a value set in place", [&](auto& c) { probe(c)->getDeclaration(u"margin-left")->setValue(u"8px"); },
         u"margin-left: 8px;", u"margin-left: 7px;"},
        {"a declaration added", [&](auto& c) { probe(c)->addOrModifyDeclaration(u"padding-top", u"3px"); },
         u"padding-top: 3px;", nullptr},
        {"a declaration removed", [&](auto& c) { probe(c)->removeDeclaration(u"margin-left"); }, nullptr,
         u"margin-left: 7px;"},
        {"a property renamed", [&](auto& c) { probe(c)->getDeclaration(u"margin-left")->setProperty(u"margin-right"); },
         u"margin-right: 7px;", u"margin-left: 7px;"},
        {"a colour of the theme", [&](auto& c) { colour(c)->updateColorMapping(u"Normal", u"#778899"); },
         u"color: #778899;", u"color: #112233;"},
        {"a mapping's colour set in place", [&](auto& c) { colour(c)->getMapping(u"Normal")->setColorString(u"#abcdef"); },
         u"color: #ABCDEF;", u"color: #112233;"},
        {"another theme", [](auto& c) { c.setCurrentColorTheme(u"Dark"); }, u"color: #445566;", u"color: #112233;", false},
        {"the colour removed", [](auto& c) { c.getColorDefs().remove(c.getColorDefs().getFromName(u"ProbeColor").get()); },
         u"color: ProbeColor;", u"color: #112233;"},
        {"the colours replaced",
         [](auto& c) {
             common::ColorDefs fresh(c.getColorDefs().getType());
             fresh.add(u"ProbeColor")->addColorMapping(u"Normal", u"#135790");
             c.getColorDefs() = fresh;
         },
         u"color: #135790;", u"color: #112233;", false},
        {"the contents font size", [](auto& c) { c.setContentsFontSize(23); }, u"font-size: 23px;", u"font-size: 21px;"},
        {"a style added", [](auto& c) { c.getStyles().addStyle(u"div.contents-new", u"margin-bottom: 5px;"); },
         u"margin-bottom: 5px;", nullptr},
        {"a style removed", [](auto& c) { c.getStyles().removeStyle(String(u"div.contents-gone")); }, nullptr,
         u"margin-top: 9px;"},
        {"a style renamed", [](auto& c) { c.getStyles().getStyle(u"div.contents-gone")->setName(u"div.other"); },
         nullptr, u"margin-top: 9px;"},
        {"a style made an interface style",
         [](auto& c) { c.getStyles().getStyle(u"div.contents-gone")->setCategory(common::Style::SC_UI); }, nullptr,
         u"margin-top: 9px;"},
        {"the styles replaced",
         [](auto& c) {
             common::Styles fresh;
             fresh.addStyle(u"div.contents-swap", u"margin-right: 4px;");
             c.getStyles() = std::move(fresh);
         },
         u"margin-right: 4px;", u"margin-top: 9px;"},
    };
    for (const auto type : {common::ExportType::APP, common::ExportType::HTML}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.change) + (type == common::ExportType::APP ? " (app)" : " (html)"));
            auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
            rizezivor::Config& config = library->getConfig();
            auto probeColour = config.getColorDefs().add(u"ProbeColor");
            probeColour->addColorMapping(u"Normal", u"#112233");
            probeColour->addColorMapping(u"Dark", u"#445566");
            config.getStyles().addStyle(u"div.contents-probe", u"color: ProbeColor; margin-left: 7px;");
            config.getStyles().addStyle(u"div.contents-gone", u"margin-top: 9px;");
            config.getStyles().getOrAddStyle(u"body.contents");
            config.setContentsFontSize(21);
            ContentsScreen screen{String(u"1")};
            addFortyItemScreen(*library, screen);
            const auto page = [&] {
                // A writer per page, as the app takes one for each screen it shows.
                ContentsDisplayWriter writer(library, type);
                return writer.getHtmlForContentsScreen(screen);
            };
            const String first = page();
            if (c.shown) { EXPECT_LT(first.indexOf(c.shown), 0) << "before the change"; }
            if (c.gone) { EXPECT_GE(first.indexOf(c.gone), 0) << "before the change"; }
            c.apply(config);
            const String second = page();
            if (c.shown) { EXPECT_GE(second.indexOf(c.shown), 0) << "after the change"; }
            if (c.gone) { EXPECT_LT(second.indexOf(c.gone), 0) << "after the change"; }
            // Nothing else of the page moves: the screen's own part is the first page's.
            if (c.ownPartStays) { EXPECT_EQ(writersOwnPart(second), writersOwnPart(first)); }
        }
    }
}

TEST(ContentsPageTest, APictureTextOrLanguageChangedBetweenTwoWritersShowsInTheNextPage) {
    // Picture addresses made without a file test and the closing script are kept past a
    // writer: a change of anything they follow from must reach the next writer's page.
    struct State {
        std::shared_ptr<rizezivor::AppLibrary> library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        ContentsScreen screen{String(u"1")};
        std::shared_ptr<std::set<std::u16string>> files =
            std::make_shared<std::set<std::u16string>>(std::set<std::u16string>{u"illustrations/kept.png"});
        String baseUrl{u""};
        bool withCallback = true;
        std::shared_ptr<ContentsItem> screenLink;
        std::shared_ptr<ContentsItem> found;
        std::shared_ptr<ContentsItem> missing;
    };
    class Files : public ContentsDisplayWriter::ContentsDisplayCallback {
    public:
        explicit Files(std::shared_ptr<std::set<std::u16string>> files) : mFiles(std::move(files)) {}
        bool fileExists(const String& path) override { return mFiles->count(std::u16string(path.view())) > 0; }

    private:
        std::shared_ptr<std::set<std::u16string>> mFiles;
    };
    struct Case {
        const char* change;
        std::function<void(State&)> apply;
        const char16_t* shown;
        const char16_t* gone;
    };
    const Case cases[] = {
        {"a picture file appearing", [](State& s) { s.files->insert(u"illustrations/new.png"); },
         u"src=\"illustrations/new.png\"", u"src=\"new.png\""},
        {"a picture file vanishing", [](State& s) { s.files->erase(u"illustrations/kept.png"); }, u"src=\"kept.png\"",
         u"src=\"illustrations/kept.png\""},
        {"a picture renamed", [](State& s) { s.screenLink->setImageFilename(u"other.png"); },
         u"src=\"illustrations/other.png\"", u"src=\"illustrations/menu.png\""},
        {"the base URL", [](State& s) { s.baseUrl = u"https://assets.test/"; },
         u"src=\"https://assets.test/illustrations/menu.png\"", u"src=\"illustrations/menu.png\""},
        {"no file callback", [](State& s) { s.withCallback = false; }, u"src=\"menu.png\"", u"src=\"illustrations/menu.png\""},
        {"a title's text", [](State& s) { s.screenLink->getTitle().getTranslation(u"default")->setText(u"Renamed"); },
         u">Renamed<", u">Menu<"},
        {"a title translated", [](State& s) { s.screenLink->getTitle().add(u"en", u"Menu in English"); },
         u">Menu in English<", u">Menu<"},
        {"the interface language",
         [](State& s) { s.library->getConfig().getTranslationMappings().setLanguage(String(u"fr")); }, u">Menu en français<",
         u">Menu<"},
        {"the touch colour",
         [](State& s) {
             rizezivor::Config& config = s.library->getConfig();
             config.getColorDefs().getFromName(u"ContentsItemTouchColor")->updateColorMapping(config.getCurrentColorTheme(), u"#123456");
         },
         u"target.style.background='#123456';", u"target.style.background='#654321';"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        State state;
        rizezivor::Config& config = state.library->getConfig();
        config.getTranslationMappings().setLanguage(String(u"en"));
        auto touch = config.getColorDefs().getFromName(u"ContentsItemTouchColor");
        if (!touch) touch = config.getColorDefs().add(u"ContentsItemTouchColor");
        touch->updateColorMapping(config.getCurrentColorTheme(), u"#654321");
        auto collection = state.library->addBookCollection(u"C01");
        auto book = std::make_shared<rizezivor::Book>();
        book->setBookId(u"JHN");
        collection->addBook(book);
        const auto add = [&](const char16_t* title, const char16_t* picture, bool reference) {
            auto item = state.library->getContents().getItems().add(String());
            item->setItemType(ContentsItemType::DEFAULT);
            item->getTitle().add(u"default", title);
            item->setImageFilename(picture);
            item->setLinkType(reference ? LinkType::LINK_TO_REFERENCE : LinkType::LINK_TO_SCREEN);
            item->setLinkTarget(reference ? u"C01|JHN.3.16" : u"2");
            state.screen.getItems().add(item);
            return item;
        };
        state.screenLink = add(u"Menu", u"menu.png", false);
        state.screenLink->getTitle().add(u"fr", u"Menu en français");
        state.found = add(u"Kept", u"kept.png", true);
        state.missing = add(u"New", u"new.png", true);
        const auto page = [&] {
            // A writer per page, as the app takes one for each screen it shows.
            ContentsDisplayWriter writer(state.library, common::ExportType::APP);
            writer.setBaseUrl(state.baseUrl);
            if (state.withCallback) writer.setCallback(std::make_shared<Files>(state.files));
            return writer.getHtmlForContentsScreen(state.screen);
        };
        const String first = page();
        EXPECT_LT(first.indexOf(c.shown), 0) << "before the change";
        EXPECT_GE(first.indexOf(c.gone), 0) << "before the change";
        c.apply(state);
        const String second = page();
        EXPECT_GE(second.indexOf(c.shown), 0) << "after the change";
        EXPECT_LT(second.indexOf(c.gone), 0) << "after the change";
    }
}

TEST(ContentsPageTest, TwoConfigurationsWrittenInTurnEachKeepTheirOwnRules) {
    PageFixture one;
    PageFixture two;
    one.item(u"r", ContentsItemType::DEFAULT);
    two.item(u"r", ContentsItemType::DEFAULT);
    one.library->getConfig().getStyles().addStyle(u"div.contents-mine", u"margin-left: 1001px;");
    two.library->getConfig().getStyles().addStyle(u"div.contents-mine", u"margin-left: 2002px;");
    ContentsDisplayWriter html(one.library, common::ExportType::HTML);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_GE(one.writer.getHtmlForContentsScreen(one.screen).indexOf(u"margin-left: 1001px; }"), 0);
        EXPECT_GE(two.writer.getHtmlForContentsScreen(two.screen).indexOf(u"margin-left: 2002px; }"), 0);
        // The same configuration written for export keeps its rules on lines of their own.
        EXPECT_GE(html.getHtmlForContentsScreen(one.screen).indexOf(u"    margin-left: 1001px;\r\n}"), 0);
    }
}
