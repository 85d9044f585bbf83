/*
 * Checks the menu item types, the items with their translated texts and images, and the list that
 * holds the items. An item's title, link and link id are sets of translations: the setters write
 * the default entry, and reading with a language resolves to one text through fallbacks. Much of
 * the rest concerns what copying replaces, what it appends and what it leaves unshared with the
 * source. The list tests build items through two helpers and check that searches match exactly and
 * that moves keep the other items in order.
 */
#include "common/config/Translations.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/media/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using common::Image;
using common::NavigationMenuItem;
using common::NavigationMenuItems;
using common::NavigationMenuItemType;
using common::String;
using common::Translations;

namespace {

// A null link leaves the item without any link entry, which is not the same as an empty link. An
// empty type replaces the DEFAULT that a new item starts with, so it gives an item without a type.
std::shared_ptr<NavigationMenuItem> makeItem(std::optional<NavigationMenuItemType> type, const String& link) {
    auto item = std::make_shared<NavigationMenuItem>();
    item->setType(type);
    if (!link.isNull()) item->setLink(link);
    return item;
}

// Returns the image held by the item, so a test can later check that the very same object is still
// in the list.
std::shared_ptr<Image> addImage(NavigationMenuItem& item, const String& filename) {
    auto image = item.getImages().add();
    image->setFilename(filename);
    return image;
}

} // namespace

// Fixes the position of each constant as well as its text: 18 constants with ordinals 0 to 17. A
// constant inserted in the middle shifts the later ordinals and fails here.
TEST(NavigationMenuItemTypeTest, ConstantsInOrderWithTheirTexts) {
    const char16_t* texts[] = {u"default", u"about",    u"app-rating", u"book",     u"chat",     u"contents",
                               u"document", u"facebook", u"feed",       u"image",    u"phone",    u"plans",
                               u"email",    u"search",   u"settings",   u"telegram", u"website",  u"whatsapp"};
    // Stops the test when the sizes differ, because the loop below uses one index for both
    // sequences.
    ASSERT_EQ(NavigationMenuItemType::values().size(), std::size(texts));
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) {
        const NavigationMenuItemType& type = NavigationMenuItemType::values()[static_cast<std::size_t>(i)];
        EXPECT_EQ(type.ordinal(), i);
        EXPECT_EQ(type.getText(), texts[i]);
        EXPECT_EQ(NavigationMenuItemType::fromString(String(texts[i])), type);
    }
    EXPECT_EQ(NavigationMenuItemType::APP_RATING.name(), "APP_RATING");
    EXPECT_EQ(NavigationMenuItemType::valueOf("WHATSAPP"), NavigationMenuItemType::WHATSAPP);
}

TEST(NavigationMenuItemTypeTest, FromStringIsExact) {
    EXPECT_EQ(NavigationMenuItemType::fromString(String(u"website")), NavigationMenuItemType::WEBSITE);
    for (const char16_t* text : {u"Website", u"WEBSITE", u" website", u"", u"web"}) {
        EXPECT_EQ(NavigationMenuItemType::fromString(String(text)), std::nullopt) << String(text);
    }
    // The two lookups fail differently: fromString takes the text and gives no value for an
    // unknown one, while valueOf takes the constant's name and throws. "website" is a text and not
    // a name, so valueOf rejects it.
    EXPECT_EQ(NavigationMenuItemType::fromString(String()), std::nullopt);
    EXPECT_THROW(NavigationMenuItemType::valueOf("website"), common::InvalidArgumentException);
}

// A new item has the type DEFAULT rather than no type, and each text reads as "" whatever language
// is asked for.
TEST(NavigationMenuItemTest, NewItemIsEmptyDefaultItem) {
    NavigationMenuItem item;
    EXPECT_EQ(item.getType(), NavigationMenuItemType::DEFAULT);
    EXPECT_FALSE(item.hasImage());
    EXPECT_EQ(item.getImages().getType(), u"menu-item");
    for (const char16_t* language : {u"en", u"default", u""}) {
        EXPECT_EQ(item.getTitle(String(language)), u"");
        EXPECT_EQ(item.getLink(String(language)), u"");
        EXPECT_EQ(item.getLinkId(String(language)), u"");
    }
    EXPECT_EQ(item.getTitle(String()), u""); // never null, also for no language
}

// The requested language is tried first, then the default entry, then the remaining entries, and a
// blank text is passed over at each step. In the fifth row "de" has no entry, the default is a
// space and "es" is empty, so the French text is the result. If all entries are blank the result
// is "", not the blank text itself. A no-break space counts as text and is returned.
TEST(NavigationMenuItemTest, TextResolvesLanguageThenDefaultThenFirst) {
    struct Row {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> entries;
        const char16_t* language;
        const char16_t* expected;
    };
    const Row rows[] = {
        {"own language", {{u"fr", u"Accueil"}, {u"default", u"Home"}}, u"fr", u"Accueil"},
        {"falls back to default", {{u"fr", u"Accueil"}, {u"default", u"Home"}}, u"de", u"Home"},
        {"only one language", {{u"fr", u"Accueil"}}, u"de", u"Accueil"},
        {"spaces count as missing", {{u"fr", u"   "}, {u"default", u"Home"}}, u"fr", u"Home"},
        {"blank default skipped", {{u"default", u" "}, {u"es", u""}, {u"fr", u"Accueil"}}, u"de", u"Accueil"},
        {"nothing but blanks", {{u"default", u"\t"}, {u"fr", u" "}}, u"fr", u""},
        {"no-break space is text", {{u"fr", u"\u00A0"}, {u"default", u"Home"}}, u"fr", u"\u00A0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        NavigationMenuItem item;
        // Without an argument getTitle gives the translations themselves, to which entries can be
        // added. With a language it gives the resolved text.
        for (const auto& [language, text] : row.entries) item.getTitle().add(String(language), String(text));
        EXPECT_EQ(item.getTitle(String(row.language)), row.expected);
        EXPECT_EQ(NavigationMenuItem::getTranslation(item.getTitle(), String(row.language)), row.expected);
    }
}

TEST(NavigationMenuItemTest, SettersWriteTheDefaultEntry) {
    NavigationMenuItem item;
    item.setLink(u"https://one.example");
    item.setLink(u"https://two.example");
    // The second call overwrites the default entry instead of adding another. A request for French
    // then reaches it through the fallback.
    ASSERT_EQ(item.getLink().size(), 1);
    EXPECT_EQ(item.getLink().getString(Translations::DEFAULT()), u"https://two.example");
    EXPECT_EQ(item.getLink(String(u"fr")), u"https://two.example");

    item.setTitle(u"Home");
    item.setLinkId(u"home");
    EXPECT_EQ(item.getTitle(String(u"en")), u"Home");
    EXPECT_EQ(item.getLinkId(String(u"en")), u"home");
}

// Texts and type are replaced, but images are appended. The target's German title disappears and
// the source's two entries take its place, while its old image stays at index 0 and a copy of the
// source's image follows at index 1.
TEST(NavigationMenuItemTest, CopyFromTakesCopiesOfEverything) {
    NavigationMenuItem source;
    source.setType(NavigationMenuItemType::WEBSITE);
    source.setTitle(u"Site");
    source.getTitle().add(u"fr", u"Site web");
    source.setLink(u"https://example.org");
    source.setLinkId(u"site");
    addImage(source, u"web.png");

    NavigationMenuItem target;
    target.getTitle().add(u"de", u"Alt");
    auto ownImage = addImage(target, u"old.png");
    // The address is taken before the copy to show that the image list is filled in place.
    // References to it that were obtained earlier stay valid.
    common::Images* imagesBefore = &target.getImages();
    target.copyFrom(&source);

    EXPECT_EQ(target.getType(), NavigationMenuItemType::WEBSITE);
    EXPECT_EQ(target.getTitle().size(), 2); // replaced, not merged
    EXPECT_FALSE(target.getTitle().hasTranslation(u"de"));
    EXPECT_EQ(target.getTitle(String(u"fr")), u"Site web");
    EXPECT_EQ(target.getLink(String(u"en")), u"https://example.org");
    EXPECT_EQ(target.getLinkId(String(u"en")), u"site");
    // The image list stays the same object; its images stay and copies of the other's follow.
    EXPECT_EQ(&target.getImages(), imagesBefore);
    ASSERT_EQ(target.getImages().size(), 2);
    EXPECT_EQ(target.getImages().get(0), ownImage);
    EXPECT_EQ(target.getImages().get(1)->getFilename(), u"web.png");
    EXPECT_NE(target.getImages().get(1), source.getImages().get(0));

    // Nothing is shared with the source.
    target.setTitle(u"Changed");
    target.getImages().get(1)->setFilename(u"changed.png");
    EXPECT_EQ(source.getTitle(String(u"en")), u"Site");
    EXPECT_EQ(source.getImages().get(0)->getFilename(), u"web.png");
}

// The image type is taken over even when the source has no images to copy.
TEST(NavigationMenuItemTest, CopyFromTakesTheImageTypeOfTheOther) {
    NavigationMenuItem source;
    source.getImages() = common::Images(u"icon");
    NavigationMenuItem target;
    target.copyFrom(&source);
    EXPECT_EQ(target.getImages().getType(), u"icon");
}

// Copying an item onto itself has to be recognised: since images are appended, one image would
// otherwise become two. Neither call may turn the missing type back into DEFAULT.
TEST(NavigationMenuItemTest, CopyFromNullOrItselfChangesNothing) {
    NavigationMenuItem item;
    item.setType(std::nullopt);
    item.setTitle(u"Home");
    addImage(item, u"home.png");
    item.copyFrom(nullptr);
    item.copyFrom(&item);
    EXPECT_EQ(item.getType(), std::nullopt);
    EXPECT_EQ(item.getTitle().size(), 1);
    EXPECT_EQ(item.getImages().size(), 1);
}

// A copy starts without images of its own, so it ends up with exactly the one from the source.
TEST(NavigationMenuItemTest, CopyConstructorAndInitialise) {
    NavigationMenuItem source;
    source.setType(NavigationMenuItemType::PHONE);
    source.setLink(u"+100");
    addImage(source, u"phone.png");
    NavigationMenuItem copy(source);
    EXPECT_EQ(copy.getType(), NavigationMenuItemType::PHONE);
    EXPECT_EQ(copy.getLink(String(u"en")), u"+100");
    EXPECT_EQ(copy.getImages().size(), 1);
    EXPECT_NE(&copy.getLink(), &source.getLink());

    // Resets the copy to the state of a new item, with no links or images. The source keeps its
    // link, which shows that the two share no translations.
    copy.initialise();
    EXPECT_EQ(copy.getType(), NavigationMenuItemType::DEFAULT);
    EXPECT_FALSE(copy.hasImage());
    EXPECT_TRUE(copy.getLink().isEmpty());
    EXPECT_EQ(source.getLink(String(u"en")), u"+100");
}

// A new list is enabled even though it is empty. Searching it for a missing type must not count as
// a match.
TEST(NavigationMenuItemsTest, NewListIsEnabledAndEmpty) {
    NavigationMenuItems items;
    EXPECT_TRUE(items.isEnabled());
    EXPECT_TRUE(items.isEmpty());
    EXPECT_FALSE(items.hasItemType(NavigationMenuItemType::DEFAULT));
    EXPECT_FALSE(items.hasItemType(std::nullopt));
    EXPECT_FALSE(items.hasItem(NavigationMenuItemType::WEBSITE, u"https://example.org"));
    EXPECT_FALSE(items.hasImageFilename(u"menu-home.png"));
    EXPECT_FALSE(items.hasImageFilename(u""));
    items.setEnabled(false);
    EXPECT_FALSE(items.isEnabled());
}

TEST(NavigationMenuItemsTest, HasImageFilenameIsExact) {
    NavigationMenuItems items;
    // An item without images comes first, so the search has to go on past it.
    items.add(makeItem(NavigationMenuItemType::BOOK, String()));
    auto item = makeItem(NavigationMenuItemType::ABOUT, String());
    // Puts an image with an empty file name in the list, so that the false results for "" and null
    // below come from the rule that such names match nothing, not from the lack of such an image.
    addImage(*item, u"");
    addImage(*item, u"menu-home.png");
    items.add(item);
    EXPECT_TRUE(items.hasImageFilename(u"menu-home.png"));
    for (const char16_t* name : {u"menu-home", u"MENU-HOME.PNG", u"menu-home.PNG", u"", u"home.png"}) {
        EXPECT_FALSE(items.hasImageFilename(String(name))) << String(name);
    }
    EXPECT_FALSE(items.hasImageFilename(String()));
}

// Type and link must match on the same item. The e-mail type and the website link are both in the
// list, but on different items, so asking for the pair fails. The link is compared with each
// translation, which is why the French address is found without naming a language.
TEST(NavigationMenuItemsTest, HasItemMatchesTypeAndLinkInAnyLanguage) {
    NavigationMenuItems items;
    auto website = makeItem(NavigationMenuItemType::WEBSITE, u"https://example.org");
    website->getLink().add(u"fr", u"https://example.org/fr");
    items.add(makeItem(NavigationMenuItemType::EMAIL, u"info@example.org"));
    items.add(website);

    EXPECT_TRUE(items.hasItemType(NavigationMenuItemType::WEBSITE));
    EXPECT_FALSE(items.hasItemType(NavigationMenuItemType::PHONE));
    EXPECT_TRUE(items.hasItem(NavigationMenuItemType::WEBSITE, u"https://example.org"));
    EXPECT_TRUE(items.hasItem(NavigationMenuItemType::WEBSITE, u"https://example.org/fr"));
    EXPECT_FALSE(items.hasItem(NavigationMenuItemType::EMAIL, u"https://example.org"));
    EXPECT_FALSE(items.hasItem(NavigationMenuItemType::WEBSITE, u"https://EXAMPLE.org"));
    EXPECT_FALSE(items.hasItem(NavigationMenuItemType::WEBSITE, u"info@example.org"));
}

// A missing type is a value of its own: it matches items without a type and does not stand for
// DEFAULT or for any type.
TEST(NavigationMenuItemsTest, NullTypeMatchesItemsWithoutType) {
    NavigationMenuItems items;
    items.add(makeItem(NavigationMenuItemType::DEFAULT, String()));
    EXPECT_FALSE(items.hasItemType(std::nullopt));
    items.add(makeItem(std::nullopt, u"x"));
    EXPECT_TRUE(items.hasItemType(std::nullopt));
    EXPECT_TRUE(items.hasItem(std::nullopt, u"x"));
}

// The target is a position in the list before the move. Moving 3 to 1 puts D in front of B and
// gives ADBC, and a target of 4, the size, moves A to the end. Moving 1 to 2 changes nothing,
// because B already stands in front of C.
TEST(NavigationMenuItemsTest, ReorderMovesBeforeTheItemAtTo) {
    struct Row {
        int from;
        int to;
        const char* expected;
    };
    const Row rows[] = {{0, 2, "BACD"}, {3, 1, "ADBC"}, {0, 4, "BCDA"}, {3, 0, "DABC"}, {1, 1, "ABCD"}, {1, 2, "ABCD"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        NavigationMenuItems items;
        // The link serves as the label. It is stored as the default entry, so reading it for "en"
        // below returns it through the fallback.
        for (const char16_t* id : {u"A", u"B", u"C", u"D"}) items.add(makeItem(NavigationMenuItemType::BOOK, id));
        items.reorder(row.from, row.to);
        std::string order;
        for (const auto& item : items) order += item->getLink(String(u"en")).toUtf8();
        EXPECT_EQ(order, row.expected);
    }
}

// The limit is only a constant: a sixth item is accepted, so code that reads the list cannot rely
// on a size of at most 5.
TEST(NavigationMenuItemsTest, MaximumOfBottomButtonsIsNotEnforced) {
    EXPECT_EQ(NavigationMenuItems::MAX_BOTTOM_NAVIGATION_BUTTONS, 5);
    NavigationMenuItems items;
    for (int i = 0; i < 6; ++i) items.add(std::make_shared<NavigationMenuItem>());
    EXPECT_EQ(items.size(), 6);
}
