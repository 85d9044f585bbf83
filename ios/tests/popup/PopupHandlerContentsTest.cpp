// Contents page codes: items found by display position, and the few codes that need no item.

#include "ios/tests/popup/PopupFixture.h"

#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/ContentsItem.h"
#include "rizezivor/contents/ContentsItems.h"
#include "rizezivor/contents/ContentsScreen.h"

#include <gtest/gtest.h>

namespace {

using common::String;
using popuptest::PopupFixture;
using rizezivor::ContentsItem;
using rizezivor::ContentsItemType;
using rizezivor::LinkLocation;
using rizezivor::LinkType;

// Makes an item that links by type. Without a target the field stays unset, which differs from
// setting an empty text.
std::shared_ptr<ContentsItem> item(const char16_t* id, LinkType type, const char16_t* target = nullptr) {
    auto made = std::make_shared<ContentsItem>(id);
    made->setLinkType(type);
    if (target) made->setLinkTarget(target);
    return made;
}

// Makes an item that links to a place in the app or outside it. No link type is set, because
// setting a location other than NONE already turns the item into LINK_TO_OTHER.
std::shared_ptr<ContentsItem> place(const char16_t* id, LinkLocation location, const char16_t* target = nullptr) {
    auto made = std::make_shared<ContentsItem>(id);
    made->setLinkLocation(location);
    if (target) made->setLinkTarget(target);
    return made;
}

/// Display positions: 0 screen link, 1 verse of the day, (feed: none), 2-3 carousel
/// sub-items, 4 reference, 5 reference with a two-pane layout, 6 feed place, 7 no link,
/// (video: none), 8 document place.
std::shared_ptr<rizezivor::ContentsScreen> screen() {
    // The order of the add calls is the numbering that the tables below rely on. Moving, adding or
    // removing an item shifts the positions after it.
    auto shown = std::make_shared<rizezivor::ContentsScreen>(u"1");
    auto& items = shown->getItems();
    items.add(item(u"a", LinkType::LINK_TO_SCREEN, u"7"));
    // This item has no link at all, yet I-1 answers "verseOfDay", so its item type decides before
    // its link type.
    auto verse = item(u"b", LinkType::NONE);
    verse->setItemType(ContentsItemType::VERSE_OF_THE_DAY);
    items.add(verse);
    // The feed has a valid screen target but takes no position: the verse before it is 1 and the
    // next item shown is 2.
    auto feed = item(u"c", LinkType::LINK_TO_SCREEN, u"feed-screen");
    feed->setItemType(ContentsItemType::FEED);
    items.add(feed);
    // The carousel itself has no position; its sub-items take 2 and 3 in its place, so the item
    // after it is 4.
    auto carousel = item(u"d", LinkType::NONE);
    carousel->setItemType(ContentsItemType::CAROUSEL);
    carousel->getSubItems().add(place(u"d1", LinkLocation::WEBSITE, u"https://example.org/"));
    // The target is set to show that it is dropped: the answer for this place has the sub-type
    // "about" and empty html.
    carousel->getSubItems().add(place(u"d2", LinkLocation::ABOUT, u"ignored"));
    items.add(carousel);
    items.add(item(u"e", LinkType::LINK_TO_REFERENCE, u"GEN.2.1"));
    auto layout = item(u"f", LinkType::LINK_TO_REFERENCE, u"GEN.1.1");
    // The layout is the only difference in kind from the reference item before it, so the two can
    // be compared to see what a layout adds.
    layout->setTargetLayout(std::make_shared<rizezivor::LayoutConfig>(rizezivor::LayoutMode::TWO_PANE));
    items.add(layout);
    // Unlike an item whose type is FEED, a link to the feed place does take a position, but it is
    // answered as "unknown".
    items.add(place(u"g", LinkLocation::FEED, u"feed"));
    items.add(item(u"h", LinkType::NONE));
    auto video = item(u"i", LinkType::LINK_TO_SCREEN, u"video-screen");
    video->setItemType(ContentsItemType::VIDEO);
    items.add(video);
    items.add(place(u"j", LinkLocation::DOCUMENT, u"guide.pdf"));
    return shown;
}

struct ContentsCase {
    const char16_t* address;
    bool withScreen;
    const char16_t* html;
    const char16_t* type;
    const char16_t* subType;
};

// Names the screen as well as the address, because a code such as E-9 occurs both with and without
// one.
std::ostream& operator<<(std::ostream& out, const ContentsCase& c) {
    return out << String(c.address).toUtf8() << (c.withScreen ? " on a screen" : " without screen");
}

class ContentsCodes : public ::testing::TestWithParam<ContentsCase> {};

// The screen is built anew for each case, and a null screen stands for a page that has none. Codes
// that name an item then give "unknown", while the others are still answered.
TEST_P(ContentsCodes, DecideTheItemOrTheCode) {
    PopupFixture fixture;
    const ContentsCase& c = GetParam();
    auto result = fixture.handler->contentsLinkUrl(c.address, c.withScreen ? screen() : nullptr);
    EXPECT_EQ(result.getHtml().toUtf8(), String(c.html).toUtf8());
    EXPECT_EQ(result.getAnnotationType().toUtf8(), String(c.type).toUtf8());
    EXPECT_EQ(result.getAnnotationSubType().toUtf8(), String(c.subType).toUtf8());
}

// An unreadable number falls back to position 0 here, so I- and I-99999999999 both open screen 7,
// where a chapter page would not understand them. I--2 finds the same item as I-2. Positions run
// from 0 to 8, which makes I-9 the first unknown one. Letters also differ from chapter pages: E-9
// is "edit" and not an extended footnote, and A-12 is a sound file and not a note. S- keeps the
// whole rest, so S-3-16 shares "3-16".
INSTANTIATE_TEST_SUITE_P(
    Table, ContentsCodes,
    ::testing::Values(ContentsCase{u"I-0", true, u"7", u"screen", u""},
                      ContentsCase{u"file:///x/I-1", true, u"", u"verseOfDay", u"verseOfDay"},
                      ContentsCase{u"I-2", true, u"https://example.org/", u"other", u"website"},
                      ContentsCase{u"I-3", true, u"", u"other", u"about"},
                      ContentsCase{u"I-4", true, u"", u"reference", u""},
                      ContentsCase{u"I-6", true, u"", u"unknown", u""},
                      ContentsCase{u"I-7", true, u"", u"unknown", u""},
                      ContentsCase{u"I-8", true, u"guide.pdf", u"other", u"document"},
                      ContentsCase{u"I-9", true, u"", u"unknown", u""},
                      ContentsCase{u"I-99999999999", true, u"7", u"screen", u""},
                      ContentsCase{u"I-", true, u"7", u"screen", u""},
                      ContentsCase{u"I--2", true, u"https://example.org/", u"other", u"website"},
                      // Without a screen, or codes that name no item.
                      ContentsCase{u"I-3", false, u"", u"unknown", u""},
                      ContentsCase{u"E-9", false, u"", u"edit", u""},
                      ContentsCase{u"E-9", true, u"", u"edit", u""},
                      ContentsCase{u"A-intro.mp3", true, u"intro.mp3", u"audioclip", u""},
                      ContentsCase{u"A-12", false, u"12", u"audioclip", u""},
                      ContentsCase{u"A-..%2F..%2Fetc%2Fpasswd", false, u"", u"audioclip", u""},
                      ContentsCase{u"A-%E5%88%9B.mp3", false, u"\u521b.mp3", u"audioclip", u""},
                      ContentsCase{u"S-3-16", false, u"3-16", u"share", u""},
                      ContentsCase{u"S-%D8%B3", false, u"\u0633", u"share", u""},
                      ContentsCase{u"F-1", true, u"", u"unknown", u""},
                      ContentsCase{u"", false, u"", u"unknown", u""}));

// A layout in a reference item has two effects, one in the result and one in the library
// configuration, and both are checked.
TEST(PopupHandlerContents, ReferenceItemWithALayoutSwitchesTheLibraryBeforeAnswering) {
    PopupFixture fixture;
    auto& config = fixture.page.library->getConfig();
    // Starting from a known mode makes the later change visible.
    config.setLayoutMode(rizezivor::LayoutMode::SINGLE_PANE);
    auto shown = screen();

    // An item without a layout must leave the mode alone. Its target "GEN.2.1" is split into book
    // GEN and chapter 2.
    auto plain = fixture.handler->contentsLinkUrl(u"I-4", shown);
    EXPECT_FALSE(plain.hasLayoutMode());
    ASSERT_NE(plain.getReference(), nullptr);
    EXPECT_EQ(plain.getReference()->getBookId().toUtf8(), "GEN");
    EXPECT_EQ(plain.getReference()->getChapterNumber(), 2);
    EXPECT_EQ(config.getLayoutMode(), rizezivor::LayoutMode::SINGLE_PANE);

    // The configuration already holds the new mode when the call returns, so a caller that writes
    // the page afterwards gets two panes.
    auto twoPanes = fixture.handler->contentsLinkUrl(u"I-5", shown);
    // This must stop the test on failure, because the next line dereferences the optional.
    ASSERT_TRUE(twoPanes.hasLayoutMode());
    EXPECT_EQ(*twoPanes.getLayoutMode(), rizezivor::LayoutMode::TWO_PANE);
    EXPECT_EQ(config.getLayoutMode(), rizezivor::LayoutMode::TWO_PANE);
    EXPECT_EQ(twoPanes.getAnnotationType().toUtf8(), "reference");
}

// Asks the screen directly, without the handler, so a wrong position can be told apart from a
// wrong answer for the right item.
TEST(PopupHandlerContents, ScreenPositionsCountShownItemsOnly) {
    auto shown = screen();
    struct Case {
        int index;
        const char16_t* id;
    };
    for (const Case& c : {Case{0, u"a"}, Case{1, u"b"}, Case{2, u"d1"}, Case{3, u"d2"}, Case{4, u"e"},
                          Case{7, u"h"}, Case{8, u"j"}}) {
        auto found = shown->getItemFromIndex(c.index, u"en");
        ASSERT_NE(found, nullptr) << c.index;
        EXPECT_EQ(found->getId().toUtf8(), String(c.id).toUtf8());
    }
    // Nine items are shown, so 9 is one past the end. Both ends give null and not the nearest
    // item.
    EXPECT_EQ(shown->getItemFromIndex(9, u"en"), nullptr);
    EXPECT_EQ(shown->getItemFromIndex(-1, u"en"), nullptr);
    // An empty carousel takes no position.
    rizezivor::ContentsScreen empty(u"2");
    auto carousel = std::make_shared<ContentsItem>(u"x");
    // A grid is used here and a carousel in the screen above, so both kinds of container are
    // covered. With no sub-items not even position 0 is taken.
    carousel->setItemType(ContentsItemType::GRID);
    empty.getItems().add(carousel);
    EXPECT_EQ(empty.getItemFromIndex(0, String()), nullptr);
}

// NONE is set first, while the link type still has its initial value, to show that it does not
// turn the item into a link. A real place then changes the link type as a side effect, so callers
// need not set both.
TEST(PopupHandlerContents, SettingAPlaceMakesTheItemALinkToOther) {
    ContentsItem entry(u"a");
    entry.setLinkLocation(LinkLocation::NONE);
    EXPECT_EQ(entry.getLinkType(), LinkType::NONE);
    EXPECT_FALSE(entry.hasLinkLocation());
    entry.setLinkLocation(LinkLocation::PLANS);
    EXPECT_EQ(entry.getLinkType(), LinkType::LINK_TO_OTHER);
    EXPECT_TRUE(entry.hasLinkLocation());
    EXPECT_FALSE(entry.hasSubItems());
    // The words read from text are lower case, with hyphens between the parts of a name.
    EXPECT_EQ(LinkLocation::fromString(u"website"), LinkLocation::WEBSITE);
    EXPECT_EQ(ContentsItemType::fromString(u"verse-of-the-day"), ContentsItemType::VERSE_OF_THE_DAY);
}

}  // namespace
