// Texts the reader copies or shares: the page writer's text with its reference, the
// publisher's message and the deep link, each on its own line; the selection's reference; the
// e-mail options for annotations; and the comma trimming of verse texts put on images.

#include "StringsTestSupport.h"

#include "books/Book.h"
#include "app/ApplicationCommon/AnalyticsManager.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/Metadata.h"
#include "common/config/Analytics.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "common/features/Features.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <vector>

namespace {

using common::String;
using stringstest::ContextFixture;

// Item ids are verse numbers as text, added in the order given; an empty list gives a selection
// without items.
rizezivor::SelectedTextItems selectionOf(std::initializer_list<const char16_t*> ids) {
    rizezivor::SelectedTextItems items;
    for (const char16_t* id : ids) items.add(String(id));
    return items;
}

/// The analytics events posted on the default centre while it lives.
class PostedEvents {
public:
    // The observer captures this object's address, so the object must stay where it is until the
    // destructor removes the observer.
    PostedEvents() {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            app::AnalyticsManager::EVENT_NOTIFICATION,
            [this](const platform::Notification& n) { notifications.push_back(n); });
    }
    ~PostedEvents() { platform::NotificationCenter::defaultCenter().removeObserver(mToken); }

    // Uses at() for the event and its payload, so an index that was never posted throws. A
    // property that is absent or not text gives a null string instead, which fails a comparison
    // with real text.
    String property(std::size_t index, const String& key) const {
        const auto& payload = *notifications.at(index).object->dictionary();
        const auto& properties = *payload.at(app::AnalyticsManager::EVENT_PROPERTIES).dictionary();
        auto found = properties.find(key);
        return found == properties.end() ? String() : found->second.text().value_or(String());
    }
    String eventName(std::size_t index) const {
        const auto& payload = *notifications.at(index).object->dictionary();
        return payload.at(app::AnalyticsManager::EVENT_NAME).text().value_or(String());
    }

    std::vector<platform::Notification> notifications;

private:
    // Identifies the registration, so the destructor removes this observer and no other.
    platform::NotificationCenter::Token mToken = 0;
};

// Gives each test a collection with one book, John, opened at chapter 3, plus helpers that switch
// on the optional parts of the shared text one at a time.
class ShareFixture : public ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        bc = addCollection(u"C01");
        addBook(*bc, "JHN", stringtestChapter(), u"John");
        book = bc->getBook_tab(0, 0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the book
        // without checking it again.
        ASSERT_TRUE(book);
        // Chapter 3 is the one chapter the book's text contains, and it supplies the "3" in the
        // expected references.
        book->setCurrentChapterNumber(3);
        ASSERT_TRUE(book->getCurrentChapterOrIntroduction());
    }

    static std::string stringtestChapter() {
        return stringstest::chapterText("JHN", 3, {"first words", "second words", "third words"});
    }

    // The domain added here becomes the start of each link, before "?ref=".
    void useDeepLinks() {
        auto& deepLinking = config().getDeepLinking();
        deepLinking.setUsingBranch(true);
        deepLinking.getUriFormats().add(String(u"https://example.org/link"),
                                        common::UriFormatType::BRANCH_LINK_DOMAIN);
    }
    // The message belongs to the collection's metadata and can be added or removed between two
    // calls of share within one test.
    void addMessage(const String& message) {
        bc->getLibBookCollection()->getMetadata().addOrModifyItem(common::Metadata::COPY_SHARE_MESSAGE, message);
    }
    // Only the enabled flag is set and no provider is added; that is enough for events to be
    // posted on the notification centre.
    void enableAnalytics() {
        common::Analytics analytics;
        analytics.setEnabled(true);
        context->getAnalyticsManager().setMAnalytics(analytics);
    }

    // Book number 0 is the only one that exists in the collection; other numbers are passed to
    // test the refusal.
    String share(const rizezivor::SelectedTextItems& items, int bookNumber = 0) {
        return context->getTextToCopyOrShare_currentBookCollection_bookNumber(bc, bookNumber, items, 0);
    }

    std::shared_ptr<app::BookCollection> bc;
    std::shared_ptr<app::Book> book;
};

TEST_F(ShareFixture, PlainSelectionIsTheWritersTextAlone) {
    // The verse texts are joined by a space, and the two neighbouring verses are merged into the
    // range 1-2 on a line of its own.
    EXPECT_EQ(share(selectionOf({u"1", u"2"})), String(u"first words second words\nJohn 3:1-2"));
}

TEST_F(ShareFixture, MessageAndDeepLinkFollowOnTheirOwnLines) {
    useDeepLinks();
    addMessage(u"Shared from the Test Bible");
    const auto items = selectionOf({u"1", u"2"});
    // The expected link is built from the same selection through the context's own reference, so
    // the test need not spell out how a reference is encoded.
    auto reference = context->getReferenceFromSelectedItems_currentBookCollection(bc, 0, items, 0);
    ASSERT_TRUE(reference);
    const String link = library->getDeferredDeepLinkForReference(&*reference);
    ASSERT_TRUE(link.startsWith(u"https://example.org/link?ref=")) << link;

    EXPECT_EQ(share(items), u"first words second words\nJohn 3:1-2\nShared from the Test Bible\n" + link);
}

TEST_F(ShareFixture, EachPartIsAddedOnlyWhenPresent) {
    const auto items = selectionOf({u"3"});
    addMessage(u"Message");
    EXPECT_EQ(share(items), String(u"third words\nJohn 3:3\nMessage")) << "no deep linking";

    // Taking the message away and turning links on reverses the first half: the link must directly
    // follow the reference, with no blank line left for the missing message.
    bc->getLibBookCollection()->getMetadata().removeItem(common::Metadata::COPY_SHARE_MESSAGE);
    useDeepLinks();
    const String shared = share(items);
    EXPECT_TRUE(shared.startsWith(u"third words\nJohn 3:3\nhttps://example.org/link?ref=")) << shared;
    // Line breaks go between parts, not after the last one.
    EXPECT_FALSE(shared.endsWith(u"\n"));
}

TEST_F(ShareFixture, PublisherTextIsCopiedLiterally) {
    // The result is plain text for the clipboard: markup and "$1" stay as they are.
    addMessage(u"<b>$1 & \\n</b>");
    // The doubled backslash puts a backslash and the letter n in the message, and these must not
    // become a line break. "$1" would be altered if the message were used as a pattern
    // replacement.
    EXPECT_EQ(share(selectionOf({u"1"})), String(u"first words\nJohn 3:1\n<b>$1 & \\n</b>"));
}

TEST_F(ShareFixture, NoBookGivesTheEmptyText) {
    const auto items = selectionOf({u"1"});
    // The numbers -1 and 7 lie on either side of the valid range, and the result must be an empty
    // string, not a null one.
    EXPECT_EQ(share(items, -1), String(u""));
    EXPECT_FALSE(share(items, -1).isNull());
    EXPECT_EQ(share(items, 7), String(u""));
    EXPECT_EQ(context->getTextToCopyOrShare_currentBookCollection_bookNumber(nullptr, 0, items, 0), String(u""));
    EXPECT_FALSE(context->getReferenceFromSelectedItems_currentBookCollection(bc, 7, items, 0));
    EXPECT_FALSE(context->getReferenceFromSelectedItems_currentBookCollection(bc, -1, items, 0));
}

TEST_F(ShareFixture, ReferenceOfTheSelection) {
    auto reference = context->getReferenceFromSelectedItems_currentBookCollection(bc, 0, selectionOf({u"1", u"2"}), 0);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->getBookId(), String(u"JHN"));
    EXPECT_EQ(reference->getChapterNumber(), 3);
    EXPECT_EQ(reference->getVerseRange(), String(u"1-2"));

    // Without items there is no verse to point to, so no reference is returned even though book
    // and chapter are known.
    EXPECT_FALSE(context->getReferenceFromSelectedItems_currentBookCollection(bc, 0, selectionOf({}), 0))
        << "no items";
}

TEST_F(ShareFixture, EmptySelectionHasNoLinkAndIsNotRecorded) {
    useDeepLinks();
    enableAnalytics();
    PostedEvents events;
    // Links and analytics are both on, so only the empty selection can explain the missing link
    // and the missing event.
    const String shared = share(selectionOf({}));
    EXPECT_EQ(shared.indexOf(u"https://"), -1) << shared;
    EXPECT_TRUE(events.notifications.empty());
}

TEST_F(ShareFixture, CopyAndShareAreRecordedAsTextShareOnlyWhileAnalyticsIsOn) {
    const auto items = selectionOf({u"2"});
    {
        // The inner scope removes this observer before analytics is turned on, so the collector
        // below starts empty.
        PostedEvents events;
        share(items);
        EXPECT_TRUE(events.notifications.empty()) << "analytics off";
    }
    enableAnalytics();
    PostedEvents events;
    share(items);
    share(items);
    // Asserted because the lines below read the first event.
    ASSERT_EQ(events.notifications.size(), 2u) << "every call records";
    EXPECT_EQ(events.eventName(0), String(u"wk_share_content"));
    EXPECT_EQ(events.property(0, u"contentType"), String(u"text"));
    EXPECT_EQ(events.property(0, u"bookId"), String(u"JHN"));
    EXPECT_EQ(events.property(0, u"chapter"), String(u"3"));
    EXPECT_EQ(events.property(0, u"verse"), String(u"2"));
}

// Missing features give empty strings, not null ones, so a caller can use both fields directly.
TEST_F(ContextFixture, EmailOptionsAreTheTwoFeaturesOrEmpty) {
    auto options = context->getEmailOptions();
    EXPECT_EQ(options.emailAddress, String(u""));
    EXPECT_EQ(options.subject, String(u""));
    EXPECT_FALSE(options.emailAddress.isNull());
    EXPECT_FALSE(options.subject.isNull());

    config().getFeatures().addOrModify(u"annotation-share-email", u"notes@example.org");
    config().getFeatures().addOrModify(u"annotation-share-subject", u"My notes");
    // The same context is asked again, which shows that the features are read on each call and not
    // kept from the first.
    options = context->getEmailOptions();
    EXPECT_EQ(options.emailAddress, String(u"notes@example.org"));
    EXPECT_EQ(options.subject, String(u"My notes"));

    // A feature that exists with a null value must give the same empty subject as a missing one.
    config().getFeatures().addOrModify(u"annotation-share-subject", String());
    EXPECT_EQ(context->getEmailOptions().subject, String(u""));
}

// White space at the end goes first, then at most one comma. In "and he said ,\n" the line break
// and the comma are removed, but the space before the comma stays; of two commas, one remains.
TEST(TrimTrailingCommaTest, TrailingSpaceThenOneComma) {
    struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"and he said,  ", u"and he said"},
        {u"and he said ,\n", u"and he said "},
        {u"and he said,,", u"and he said,"},
        {u"and he said", u"and he said"},
        {u"a, b", u"a, b"},
        {u"ends, \t\u00a0\u2003", u"ends"},
        {u",", u""},
        {u"   ", u""},
        {u"", u""},
        {u"line one,\nline two,", u"line one,\nline two"},
    };
    // The rows also show that trailing no-break and em spaces count as white space, and that
    // commas inside the text or at the end of an earlier line are kept.
    for (const auto& c : cases) {
        EXPECT_EQ(app::Vedodurod::trimTrailingComma(c.text), String(c.expected)) << String(c.text);
    }
    // A null string is accepted and compares equal to the empty text.
    EXPECT_EQ(app::Vedodurod::trimTrailingComma(String()), String(u""));
}

}  // namespace
