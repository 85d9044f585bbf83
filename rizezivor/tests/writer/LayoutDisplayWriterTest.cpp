#include "rizezivor/writer/LayoutDisplayWriter.h"

#include "common/appdef/Metadata.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <set>

namespace rizezivor {
namespace {

using common::String;
using Collection = std::shared_ptr<BookCollection>;

int countOf(const String& text, const String& part) {
    int count = 0;
    for (int i = text.indexOf(part.view()); i >= 0; i = text.indexOf(part.view(), i + 1)) ++count;
    return count;
}

class FakeAssets : public LayoutDisplayWriter::LayoutDisplayCallback {
public:
    explicit FakeAssets(std::set<String> files) : mFiles(std::move(files)) {}
    bool fileExists(const String& path) override {
        mAsked.push_back(path);
        return mFiles.count(path) > 0;
    }
    std::set<String> mFiles;
    std::vector<String> mAsked;
};

class LayoutDisplayWriterTest : public ::testing::Test {
protected:
    LayoutDisplayWriterTest() : mLibrary(common::create<AppLibrary>(common::TomewrightProgram::QELMO)) {}

    Config& config() { return mLibrary->getConfig(); }

    Collection addCollection(const char16_t* id, const char16_t* name, bool singlePane = true) {
        Collection collection = mLibrary->addBookCollection(id);
        collection->getName().add(u"en", name);
        collection->getFeatures().setBooleanValue(RizezivorFeatureName::BC_LAYOUT_ALLOW_SINGLE_PANE, true);
        collection->getFeatures().setBooleanValue(RizezivorFeatureName::BC_LAYOUT_SELECTOR_SINGLE_PANE, singlePane);
        return collection;
    }

    /// A collection that the reader added from the online catalogue.
    Collection addCatalogueCollection(const char16_t* id, const char16_t* name) {
        Collection collection = addCollection(id, name);
        collection->setYouVersionBibleId(111);
        collection->insertBook(u"GEN")->setBookSourceType(BookSourceType::YOUVERSION);
        return collection;
    }

    void allowVerseByVerse(const Collection& collection, const String& selector) {
        collection->getFeatures().setBooleanValue(RizezivorFeatureName::BC_LAYOUT_ALLOW_VERSE_BY_VERSE, true);
        collection->getFeatures().setBooleanValue(selector, true);
    }

    std::unique_ptr<LayoutDisplayWriter> writer() {
        return std::make_unique<LayoutDisplayWriter>(mLibrary, common::ExportType::APP);
    }

    std::shared_ptr<AppLibrary> mLibrary;
};

TEST_F(LayoutDisplayWriterTest, SinglePaneTitleOnlyWithSeveralLayouts) {
    addCollection(u"C01", u"First");
    String page = writer()->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_EQ(countOf(page, u"class=\"layout-title\""), 1);
    EXPECT_TRUE(page.startsWith(u"<html>"));
    EXPECT_TRUE(page.contains(u"<title>Layout</title>"));
    EXPECT_TRUE(page.contains(u"<body class=\"layout\">"));
    EXPECT_TRUE(page.contains(u"<script>"));

    LayoutsConfig& layouts = config().getLayoutsConfig();
    layouts.get(1)->setEnabled(false);
    layouts.get(2)->setEnabled(false);
    page = writer()->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_EQ(countOf(page, u"layout-title"), countOf(page, u"div.layout-title")); // only in the CSS
    EXPECT_FALSE(page.contains(u"class=\"layout-title\""));
}

TEST_F(LayoutDisplayWriterTest, SinglePaneMarksTheVerySameCollectionAndOffersMenusForCatalogueCollections) {
    Collection first = addCollection(u"C01", u"First");
    addCollection(u"C02", u"Hidden", false);
    Collection catalogue = addCatalogueCollection(u"C03", u"Catalogue");
    Collection restricted = addCollection(u"C04", u"Restricted");
    restricted->getFeatures().setBooleanValue(RizezivorFeatureName::BC_LAYOUT_RESTRICTED, true);
    ASSERT_TRUE(catalogue->isFromUserAddedYouVersion());

    String page = writer()->getHtmlForSinglePaneLayoutPage(first.get());
    EXPECT_TRUE(page.contains(u"<div class=\"layout-item-block layout-item-selected\" id=\"bc0\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-item-block\" id=\"bc1\">"));
    EXPECT_FALSE(page.contains(u"id=\"bc2\""));
    EXPECT_FALSE(page.contains(u"Hidden"));
    EXPECT_FALSE(page.contains(u"Restricted"));
    EXPECT_EQ(countOf(page, u"layout-item-selected\" id"), 1);
    EXPECT_FALSE(page.contains(u"id=\"D-")); // no arrows on a selection page

    // The catalogue collection (block 1) carries the menu; the publisher's one does not.
    EXPECT_TRUE(page.contains(u"onShowDropdownMenu(event, '1')"));
    EXPECT_TRUE(page.contains(u"<div id=\"menu-1\" class=\"layout-dropdown-content layout-popup-menu\">"));
    EXPECT_TRUE(page.contains(u"  <a href=\"M-1\" onclick=\"onDropdownMenuItemClick(event)\">"));
    EXPECT_TRUE(page.contains(u"  <a href=\"R-1\" onclick=\"onDropdownMenuItemClick(event)\">"));
    EXPECT_FALSE(page.contains(u"menu-0"));
    EXPECT_TRUE(page.contains(u"ic_dots_vertical_24_black.png"));

    // An equal collection that is another object is not marked.
    Collection other = std::make_shared<BookCollection>(u"C01", common::TomewrightProgram::QELMO);
    page = writer()->getHtmlForSinglePaneLayoutPage(other.get());
    EXPECT_FALSE(page.contains(u"layout-item-block layout-item-selected\""));
}

TEST_F(LayoutDisplayWriterTest, TwoPaneAndVerseByVerseBlocks) {
    Collection a = addCollection(u"C01", u"Alpha");
    Collection b = addCatalogueCollection(u"C02", u"Beta");
    auto w = writer();
    String page = w->getHtmlForTwoPaneLayoutPage(a.get(), b.get());
    EXPECT_TRUE(page.contains(u"<div class=\"layout-subtitle layout-subtitle-first\">1</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-subtitle\">2</div>"));
    EXPECT_TRUE(page.contains(u"<span><img id=\"D-0\" src=\"ic_arrow_drop_down_24_black.png\"></span>"));
    EXPECT_TRUE(page.contains(u"id=\"D-1\""));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-dropdown-right\">"));
    EXPECT_FALSE(page.contains(u"layout-item-block layout-item-selected\""));
    EXPECT_FALSE(page.contains(u"menu-1")); // menus only on the single-pane page
    EXPECT_FALSE(page.contains(u"-------"));

    // Two collections offered for verse by verse: no third pane.
    allowVerseByVerse(a, RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1);
    allowVerseByVerse(b, RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2);
    page = w->getHtmlForVerseByVerseLayoutPage(a.get(), nullptr, nullptr);
    EXPECT_FALSE(page.contains(u">3</div>"));
    EXPECT_FALSE(page.contains(u"id=\"bc2\""));
    EXPECT_EQ(countOf(page, u"<div class=\"layout-item-name\">-------</div>"), 1);

    Collection c = addCollection(u"C03", u"Gamma");
    allowVerseByVerse(c, RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_2);
    page = w->getHtmlForVerseByVerseLayoutPage(a.get(), b.get(), nullptr);
    EXPECT_TRUE(page.contains(u"<div class=\"layout-subtitle\">3</div>"));
    EXPECT_TRUE(page.contains(u"id=\"bc2\""));
    EXPECT_TRUE(page.contains(u"id=\"D-2\""));
    EXPECT_EQ(countOf(page, u"-------"), 1);
}

TEST_F(LayoutDisplayWriterTest, SelectorPageMarksCurrentAndShowsNoneEntry) {
    Collection a = addCatalogueCollection(u"C01", u"Alpha");
    Collection b = addCollection(u"C02", u"Beta");
    String page = writer()->getHtmlForBookCollectionSelectorPage({nullptr, a, b}, b.get());
    EXPECT_TRUE(page.contains(u"<div class=\"layout-item-block\" id=\"bc0\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-item-block layout-item-selected\" id=\"bc2\">"));
    EXPECT_TRUE(page.contains(u"-------"));
    EXPECT_FALSE(page.contains(u"id=\"menu-"));
    EXPECT_FALSE(page.contains(u"id=\"D-"));
    EXPECT_FALSE(page.contains(u"class=\"layout-title\""));
    EXPECT_TRUE(page.contains(u"onItemSelected"));
}

// A collection's texts, whether from the publisher's definition or from the catalogue, are text
// on every layout page: markup in them shows as written, and no element of theirs reaches the
// page (a live picture would be asked for, and its handlers could run). The "~" rule holds.
TEST_F(LayoutDisplayWriterTest, CollectionTextsAreTextOnEveryLayoutPage) {
    const String picture = u"<img src=x onerror=alert(1)>";
    Collection own = addCollection(u"C01", (u"<b>Holy~Bible</b>" + picture).data());
    own->setDescription(u"<base href=\"https://evil.example/\">" + picture + u"<a href=\"javascript:alert(3)\">Info</a>");
    own->getAbbrev().add(u"en", u"<script>abbrev()</script>WEB" + picture);
    own->getMetadata().addOrModifyItem(common::Metadata::COPYRIGHT_TEXT, u"<i>Public</i> domain" + picture);
    Collection catalogue = addCatalogueCollection(u"C02", (picture + u"Bad~Name").data());
    catalogue->setDescription(u"<script>x()</script>");
    allowVerseByVerse(own, RizezivorFeatureName::BC_LAYOUT_SELECTOR_VERSE_BY_VERSE_1);
    auto w = writer();
    const struct {
        const char* page;
        String html;
    } pages[] = {
        {"single pane", w->getHtmlForSinglePaneLayoutPage(own.get())},
        {"two panes", w->getHtmlForTwoPaneLayoutPage(own.get(), catalogue.get())},
        {"verse by verse", w->getHtmlForVerseByVerseLayoutPage(own.get(), catalogue.get(), own.get())},
        {"collection selector", w->getHtmlForBookCollectionSelectorPage({own, catalogue}, own.get())},
        {"info", w->getHtmlForInfoPage(own.get())},
    };
    for (const auto& [name, html] : pages) {
        SCOPED_TRACE(name);
        for (const char16_t* tag : {u"<img src=", u"<img src=\"x\"", u"<b>", u"<i>", u"<a href=\"javascript", u"<base",
                                    u"<script>abbrev", u"<script>x"}) {
            EXPECT_FALSE(html.contains(tag)) << String(tag).toUtf8();
        }
        EXPECT_TRUE(html.contains(u"&lt;img src=x onerror=alert(1)&gt;")) << "the text shows as written";
    }
    const String single = pages[0].html;
    EXPECT_TRUE(single.contains(u">&lt;b&gt;Holy&nbsp;Bible&lt;/b&gt;&lt;img src=x onerror=alert(1)&gt;</div>"));
    EXPECT_TRUE(single.contains(u"&lt;a href=&quot;javascript:alert(3)&quot;&gt;Info&lt;/a&gt;</div>"));
    EXPECT_TRUE(single.contains(u">&lt;img src=x onerror=alert(1)&gt;Bad&nbsp;Name</div>"));
    EXPECT_TRUE(single.contains(u"&lt;script&gt;x()&lt;/script&gt;"));
    const String info = pages[4].html;
    EXPECT_TRUE(info.contains(u"&lt;script&gt;abbrev()&lt;/script&gt;WEB&lt;img src=x onerror=alert(1)&gt;</div>"));
    EXPECT_TRUE(info.contains(u">&lt;i&gt;Public&lt;/i&gt; domain&lt;img src=x onerror=alert(1)&gt;</div>"));
}

TEST_F(LayoutDisplayWriterTest, TextDirectionOfNameAndDescription) {
    Collection collection = addCollection(u"C01", u"\u05E1\u05E4\u05E8");
    collection->getDescription().add(u"en", u"Hebrew Bible");
    String page = writer()->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_TRUE(page.contains(u"<div class=\"layout-item-name\" style=\"text-align: right\" dir=\"rtl\">"));
    EXPECT_TRUE(page.contains(
        u"<div class=\"layout-item-description\" style=\"text-align: right\" dir=\"ltr\">Hebrew Bible</div>"));
}

TEST_F(LayoutDisplayWriterTest, ImagePathsFromTheAssetsFolder) {
    Collection collection = addCollection(u"C01", u"First");
    auto w = writer();
    EXPECT_EQ(w->getFullImageFilename(u"cover.png", collection.get()), u"cover.png"); // no callback

    auto assets = std::make_shared<FakeAssets>(std::set<String>{u"illustrations/C01-cover.png",
                                                                u"illustrations/shared.png"});
    w->setCallback(assets);
    EXPECT_EQ(w->getFullImageFilename(u"cover.png", collection.get()), u"illustrations/C01-cover.png");
    EXPECT_EQ(w->getFullImageFilename(u"shared.png", collection.get()), u"illustrations/shared.png");
    EXPECT_EQ(w->getFullImageFilename(u"missing.png", collection.get()), u"missing.png");
    EXPECT_EQ(w->getFullImageFilename(u"missing.png", nullptr), u"illustrations/missing.png");

    // Names that could leave the assets folder are never used or asked about.
    assets->mAsked.clear();
    for (const char16_t* bad : {u"../secret.png", u"/etc/passwd", u"a\\b.png", u"..", u"file:x.png", u""}) {
        EXPECT_EQ(w->getFullImageFilename(bad, collection.get()), u"") << String(bad);
    }
    EXPECT_TRUE(assets->mAsked.empty());
    collection->setId(u"../C01");
    EXPECT_EQ(w->getFullImageFilename(u"shared.png", collection.get()), u"illustrations/shared.png");
    EXPECT_EQ(assets->mAsked, (std::vector<String>{u"illustrations/shared.png"}));

    collection->setId(u"C01");
    collection->getImage().setFilename(u"cover.png");
    String page = w->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_TRUE(page.contains(u"<div class=\"layout-image-block\" style=\"width:15%;\">"));
    EXPECT_TRUE(page.contains(u"<img class=\"layout-image\" src=\"illustrations/C01-cover.png\">"));
    collection->getImage().setFilename(u"../../x.png");
    page = w->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_FALSE(page.contains(u"layout-image-block\" style"));
}

TEST_F(LayoutDisplayWriterTest, InfoPage) {
    Collection collection = addCollection(u"C01", u"World English Bible");
    auto w = writer();
    String page = w->getHtmlForInfoPage(collection.get());
    EXPECT_TRUE(page.contains(u"<body class=\"layout-info\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-label\">Name</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-name\">World English Bible</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-abbrev\">World English Bible</div>"));
    EXPECT_FALSE(page.contains(u"Copyright"));
    EXPECT_FALSE(page.contains(u"<script>"));

    collection->getDescription().add(u"en", u"The WEB");
    collection->getAbbrev().add(u"en", u"WEB");
    collection->getMetadata().addOrModifyItem(common::Metadata::COPYRIGHT_TEXT, u"Public domain\nNo rights reserved");
    page = w->getHtmlForInfoPage(collection.get());
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-name\">The WEB</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-abbrev\">WEB</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-label\">Copyright</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"layout-info-copyright\">Public domain<br/>No rights reserved</div>"));

    Collection empty = mLibrary->addBookCollection(u"C02");
    page = w->getHtmlForInfoPage(empty.get());
    EXPECT_EQ(countOf(page, u"Not available."), 2);
}

// The layout text size holds for the page's rule only: writing a page leaves the
// configuration's own style as it was.
TEST_F(LayoutDisplayWriterTest, LayoutFontSizeGoesIntoThePageNotIntoTheConfiguration) {
    config().getStyles().addStyle(u"body.layout", u"font-size: 14px");
    config().setLayoutFontSize(18);
    String page = writer()->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_TRUE(page.contains(u"body.layout { font-size: 18px;"));
    EXPECT_EQ(config().getStyles().getStyle(u"body.layout")->getPropertyValue(u"font-size"), u"14px");

    config().setLayoutFontSize(20);
    page = writer()->getHtmlForSinglePaneLayoutPage(nullptr);
    EXPECT_TRUE(page.contains(u"body.layout { font-size: 20px;"));
    EXPECT_EQ(config().getStyles().getStyle(u"body.layout")->getPropertyValue(u"font-size"), u"14px");
}

TEST_F(LayoutDisplayWriterTest, StylesAndFixedRules) {
    config().getStyles().addStyle(u"div.layout-title", u"font-family: x</style><script>alert(1)</script>");
    config().getStyles().addStyle(u"ui.background", u"background-color: white");
    String page = writer()->getHtmlForTwoPaneLayoutPage(nullptr, nullptr);
    EXPECT_EQ(countOf(page, u"</style>"), 1);
    EXPECT_FALSE(page.contains(u"ui.background {"));
    EXPECT_TRUE(page.contains(u"    -webkit-tap-highlight-color: transparent;"));
    EXPECT_TRUE(page.contains(u".layout-dropdown { float: right; position: relative; display: inline-block; "
                              u"margin-top: 8px; margin-right: 8px; }"));
    EXPECT_TRUE(page.contains(u"position: absolute;  font-family: "));

    auto html = std::make_unique<LayoutDisplayWriter>(mLibrary, common::ExportType::HTML);
    page = html->getHtmlForTwoPaneLayoutPage(nullptr, nullptr);
    EXPECT_TRUE(page.contains(u"    max-width: 500px;"));
    EXPECT_FALSE(page.contains(u"-webkit-tap-highlight-color"));
}

TEST_F(LayoutDisplayWriterTest, RightToLeftApp) {
    config().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    Collection a = addCatalogueCollection(u"C01", u"Alpha");
    auto w = writer();
    EXPECT_TRUE(w->isAppRtl());
    String page = w->getHtmlForTwoPaneLayoutPage(a.get(), nullptr);
    EXPECT_TRUE(page.contains(u"<div class=\"layout-dropdown-left\">"));
    EXPECT_TRUE(page.contains(u"float: left;"));
    EXPECT_TRUE(page.contains(u"margin-left: 8px;"));
    EXPECT_TRUE(page.contains(u" left: 0; min-width: 140px;"));
}

TEST_F(LayoutDisplayWriterTest, TextHelpers) {
    auto w = writer();
    EXPECT_EQ(w->formatText(u"a~b~"), u"a&nbsp;b&nbsp;");
    EXPECT_EQ(LayoutDisplayWriter::encodeTextForInfo(u"a\nb<i>"), u"a<br/>b<i>");
    common::Translations names;
    names.add(u"fr", u"Bible");
    EXPECT_EQ(w->getText(names), u"Bible");
    names.add(u"default", u"Default");
    EXPECT_EQ(w->getText(names), u"Default");
    names.add(u"en", u"English");
    EXPECT_EQ(w->getText(names), u"English");
    EXPECT_EQ(w->getBookCollectionCopyrightText(nullptr), u"");
}

} // namespace
} // namespace rizezivor
