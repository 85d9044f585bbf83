// The illustrated-book player's address: its page under the page server, the query items in
// their order and encoded, and names from the publication kept to one folder each.
#include "../support/LinkPaneFixture.h"

#include "webpanes/PetalPlayerAddress.h"
#include "platform/ui/Url.h"

namespace {

using app::PetalPlayerAddress;
using common::String;

TEST(PetalPlayerAddressTest, ThePlayerPageCarriesTheBookAndHowToShowItsControls) {
    const PetalPlayerAddress::BookFile book{u"C01", u"B1", u"book.htm"};
    // The server is given here without a closing slash and below with one; both must give a single
    // slash before the player's folder.
    auto withContents = PetalPlayerAddress::address(u"http://127.0.0.1:8123", book, true);
    ASSERT_TRUE(withContents);
    // Comparing the whole address also fixes the order of the items, with the back button last.
    EXPECT_EQ(*withContents, u"http://127.0.0.1:8123/petal-player/petalplayer.htm?url=/books/C01/B1/book.htm"
                             u"&allowToggleAppBar=true&initiallyShowAppBar=false&hideFullScreenButton=true"
                             u"&host=readerapp&showBackButton=true");
    auto without = PetalPlayerAddress::address(u"http://127.0.0.1:8123/", book, false);
    ASSERT_TRUE(without);
    auto items = platform::Url::parse(*without)->queryItems();
    ASSERT_TRUE(items);
    // The five left are url, the three display settings and host. As host is now last, the item
    // dropped is showBackButton.
    ASSERT_EQ(items->size(), 5u) << "no back button without a contents screen";
    EXPECT_EQ(items->back().name, u"host");
    EXPECT_EQ(platform::Url::parse(*without)->path, u"/petal-player/petalplayer.htm");
}

TEST(PetalPlayerAddressTest, NamesAreEncodedAndMayNotLeaveTheirFolders) {
    auto spaced = PetalPlayerAddress::address(u"http://127.0.0.1:1", {u"C 01", u"B&1", u"my book+1.htm"}, false);
    ASSERT_TRUE(spaced);
    // Each name is encoded by itself: the space becomes %20, & becomes %26 and + becomes %2B,
    // while the slashes between names stay. A bare & would end the url item early, and a bare +
    // could be read back as a space.
    EXPECT_TRUE(spaced->contains(u"url=/books/C%2001/B%261/my%20book%2B1.htm&")) << spaced->toUtf8();
    auto items = platform::Url::parse(*spaced)->queryItems();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->front().value, std::optional<String>(u"/books/C 01/B&1/my book+1.htm")) << "read back whole";
    // The list type is spelled out because a loop cannot deduce it from nested braces. The rows
    // put a parent folder, either kind of slash, an empty name and a line break into the three
    // fields.
    for (const PetalPlayerAddress::BookFile& bad : std::initializer_list<PetalPlayerAddress::BookFile>{
             {u"..", u"B1", u"book.htm"}, {u"C01", u"a/b", u"book.htm"}, {u"C01", u"B1", u"..\\x.htm"},
             {u"C01", u"", u"book.htm"}, {u"C01", u"B1", u"a\nb.htm"}}) {
        // One bad name refuses the whole address; it is not escaped or dropped.
        EXPECT_FALSE(PetalPlayerAddress::address(u"http://127.0.0.1:1", bad, false))
            << (bad.collectionId + u"/" + bad.bookId + u"/" + bad.fileName).toUtf8();
    }
    EXPECT_FALSE(PetalPlayerAddress::address(String::null(), {u"C01", u"B1", u"book.htm"}, false)) << "no server";
}

class PetalPlayerPaneTest : public testsupport::LinkPaneFixture {};

TEST_F(PetalPlayerPaneTest, APaneAddressesItsOwnBookUnderTheRunningServer) {
    auto book = pane->getBook();
    auto address = pane->getUrlForPetalPlayer();
    ASSERT_TRUE(address);
    EXPECT_TRUE(address->startsWith(u"http://127.0.0.1:8123/petal-player/petalplayer.htm?url="));
    auto items = platform::Url::parse(*address)->queryItems();
    ASSERT_TRUE(items);
    // Parsed items come back decoded, so the names are compared as the collection and book give
    // them, without encoding.
    EXPECT_EQ(items->front().value,
              std::optional<String>(u"/books/" + collection->getBCId() + u"/" + book->getBookId() + u"/" + book->getFilename()));
    // The collection goes only after the comparison above, which still needs its id.
    pane->bookCollection = nullptr;
    EXPECT_FALSE(pane->getUrlForPetalPlayer()) << "no collection, no book";
}

}  // namespace
