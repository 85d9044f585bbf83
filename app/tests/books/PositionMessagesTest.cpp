// The web pane's handling of the position messages the page scripts post.

#include "BookTestSupport.h"
#include "../ApplicationCommon/LogCapture.h"

#include "rizezivor/misc/ElementPositions.h"
#include "webpanes/PositionMessageHandler.h"

#include <limits>

using namespace booktest;
using app::PositionMessageHandler;

namespace {

// Plays script messages by hand, as a name and a JSON body, into a PositionMessageHandler and
// checks what the book then holds. The handler reaches its book through a callback. For verses,
// updateVersePositions_isPageLoaded opens a measurement, addVersePosition messages fill it and
// finishedUpdatingVersePositions closes it; headings go into a list of their own that has no
// closing message. The table of bodies calls the static readPosition directly and needs no book.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class PositionMessagesTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        book = loadBook("GEN", sfm("GEN", {1}));
        book->setCurrentChapterNumber(1);
    }
    // Flattens the filed positions to pairs, so that one comparison checks ids, tops and order
    // together.
    std::vector<std::pair<std::string, int>> verses() const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : *book->getVersePositions()) out.emplace_back(e->getId().toUtf8(), e->getPos());
        return out;
    }
    std::shared_ptr<app::Book> book;
    // The lambda looks the book up late because this initialiser runs before SetUp, when book is
    // still null.
    PositionMessageHandler handler{[this] { return book; }};
};

TEST_F(PositionMessagesTest, AMeasurementRunsFromScriptToFinishedMessage) {
    apptest::LogCapture log;
    // Raised by hand, so that the check for false further down shows that the measurement lowers
    // it.
    book->mNeedToUpdateVersePositions = true;
    // This call opens the measurement and returns the script for the page. The script is not run
    // here; the messages below stand in for its output. An empty script would mean there is
    // nothing to measure, so the test stops at once.
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    EXPECT_TRUE(handler.receive(u"addVersePosition", u"{\"id\":\"c1\",\"yTop\":0,\"yBottom\":20}"));
    EXPECT_TRUE(handler.receive(u"addVersePosition", u"{\"id\":\"1\",\"yTop\":20.75,\"yBottom\":40}"));
    // The keys come in a different order here, which must not matter. The result true says only
    // that the name was recognised: 1a does not appear in the filed list below.
    EXPECT_TRUE(handler.receive(u"addVersePosition", u"{\"yBottom\":90,\"yTop\":60.2,\"id\":\"1a\"}"));
    // No yBottom is given, and the exponent form 1.5e2 must arrive as 150.
    EXPECT_TRUE(handler.receive(u"addVersePosition", u"{\"id\":\"2\",\"yTop\":1.5e2}"));
    EXPECT_TRUE(handler.receive(u"finishedUpdatingVersePositions", u"\"Finished\""));

    EXPECT_EQ(verses(), (std::vector<std::pair<std::string, int>>{{"c1", 0}, {"1", 20}, {"2", 150}}));
    EXPECT_FALSE(book->mUpdatingVersePositions);
    EXPECT_FALSE(book->mNeedToUpdateVersePositions);
    EXPECT_EQ(log.count("finished updating verse positions"), 1);
    // Finishing must also take the time-out off the main queue; the queue is manual, so a leftover
    // task would still be counted here.
    EXPECT_EQ(queue.pendingCount(), 0u) << "the time-out is no longer needed";
}

TEST_F(PositionMessagesTest, TheFinishedMessageIgnoresItsBody) {
    for (const char16_t* body : {u"\"Finished\"", u"", u"null", u"{\"x\":1}"}) {
        // Each round opens a new measurement, so the flag is up again before the next body is
        // tried.
        ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
        handler.receive(u"finishedUpdatingVersePositions", String(body));
        EXPECT_FALSE(book->mUpdatingVersePositions) << String(body).toUtf8();
    }
    // The last round of the loop has closed its measurement, so this message arrives with none
    // open and must leave the flag down.
    handler.receive(u"finishedUpdatingVersePositions", String());
    EXPECT_FALSE(book->mUpdatingVersePositions);
}

TEST_F(PositionMessagesTest, HeadingPositionsAreFiledEvenWhenRepeated) {
    // Only the call's effect on the heading list matters here; the script it returns is ignored.
    book->updateSectionHeadingPositions();
    handler.receive(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":12.9,\"yBottom\":30}");
    handler.receive(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":-3.9,\"yBottom\":30}");
    const auto& list = *book->getSectionHeadingPositions();
    // Fatal on a wrong size, because the lines below read entries 0 and 1.
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.get(0)->getPos(), 12);
    EXPECT_EQ(list.get(1)->getId(), String(u"s1"));
    // Rounding down would give -4 for -3.9; cutting toward zero gives -3, just as 12.9 gives 12.
    EXPECT_EQ(list.get(1)->getPos(), -3) << "cut toward zero";
}

// One row of the table. The name becomes the end of the test's name, so it has to be unique and
// made of characters that GoogleTest accepts there.
struct BodyCase {
    const char* name;
    const char16_t* body;
    std::optional<std::int32_t> yTop;  // none: the body is dropped
};

class BodyTable : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyTable, ReadsOnlyFiniteNumbersWithATextId) {
    const BodyCase& c = GetParam();
    auto position = PositionMessageHandler::readPosition(String(c.body));
    // Compares acceptance on both sides first. Past this line a present position implies a present
    // expected value, so dereferencing c.yTop below is valid.
    ASSERT_EQ(position.has_value(), c.yTop.has_value());
    if (position) {
        EXPECT_EQ(position->yTop, *c.yTop);
        // A constant is enough, since each accepted row uses the id 7.
        EXPECT_EQ(position->id, String(u"7"));
    }
}

// The rows mark the line between clamping and dropping. 1e300 is still a finite double, so it is
// clamped to kMax, and 2147483648, one more than kMax, is clamped as well. 1e400 does not fit a
// double, so its body is dropped like NaN and Infinity. A missing, null or empty id drops the body
// even when the number is good.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTable,
    ::testing::Values(BodyCase{"plain", u"{\"id\":\"7\",\"yTop\":42}", 42},
                      BodyCase{"fractionDropped", u"{\"id\":\"7\",\"yTop\":42.99}", 42},
                      BodyCase{"negativeCutTowardZero", u"{\"id\":\"7\",\"yTop\":-42.99}", -42},
                      BodyCase{"exponent", u"{\"id\":\"7\",\"yTop\":4.2E1}", 42},
                      BodyCase{"hugeClampedHigh", u"{\"id\":\"7\",\"yTop\":1e300}", kMax},
                      BodyCase{"hugeClampedLow", u"{\"id\":\"7\",\"yTop\":-1e300}", kMin},
                      BodyCase{"justAbove32Bits", u"{\"id\":\"7\",\"yTop\":2147483648}", kMax},
                      BodyCase{"noBottomNeeded", u"{\"id\":\"7\",\"yTop\":0}", 0},
                      BodyCase{"NaN", u"{\"id\":\"7\",\"yTop\":NaN}", std::nullopt},
                      BodyCase{"Infinity", u"{\"id\":\"7\",\"yTop\":Infinity}", std::nullopt},
                      BodyCase{"minusInfinity", u"{\"id\":\"7\",\"yTop\":-Infinity}", std::nullopt},
                      BodyCase{"overflowsDouble", u"{\"id\":\"7\",\"yTop\":1e400}", std::nullopt},
                      BodyCase{"nullNumber", u"{\"id\":\"7\",\"yTop\":null}", std::nullopt},
                      BodyCase{"textNumber", u"{\"id\":\"7\",\"yTop\":\"abc\"}", std::nullopt},
                      BodyCase{"hexNumber", u"{\"id\":\"7\",\"yTop\":\"0x10\"}", std::nullopt},
                      BodyCase{"blankNumber", u"{\"id\":\"7\",\"yTop\":\" 5\"}", std::nullopt},
                      BodyCase{"objectNumber", u"{\"id\":\"7\",\"yTop\":{\"a\":1}}", std::nullopt},
                      BodyCase{"missingTop", u"{\"id\":\"7\",\"yBottom\":5}", std::nullopt},
                      BodyCase{"missingId", u"{\"yTop\":5}", std::nullopt},
                      BodyCase{"emptyId", u"{\"id\":\"\",\"yTop\":5}", std::nullopt},
                      BodyCase{"nullId", u"{\"id\":null,\"yTop\":5}", std::nullopt},
                      BodyCase{"notAnObject", u"\"Finished\"", std::nullopt},
                      BodyCase{"empty", u"", std::nullopt},
                      BodyCase{"garbage", u"}{", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionMessagesTest, BadBodiesAreLoggedAndDroppedWithoutHarm) {
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    // A good position goes in first, to show that the bad bodies after it neither remove nor
    // change it.
    handler.receive(u"addVersePosition", u"{\"id\":\"1\",\"yTop\":10}");
    apptest::LogCapture log;
    handler.receive(u"addVersePosition", u"{\"id\":\"2\",\"yTop\":NaN}");
    handler.receive(u"addVersePosition", u"{\"id\":\"3\"}");
    handler.receive(u"addVersePosition", String());
    // One character longer than the handler's limit for a body.
    handler.receive(u"addVersePosition", String(std::u16string(PositionMessageHandler::kMaxBodyLength + 1, u' ')));
    book->updateSectionHeadingPositions();
    handler.receive(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":\"x\"}");
    // Four verse bodies and one heading body have been refused since the capture began.
    EXPECT_EQ(log.count("body dropped"), 5);
    EXPECT_EQ(verses(), (std::vector<std::pair<std::string, int>>{{"1", 10}}));
    EXPECT_TRUE(book->getSectionHeadingPositions()->isEmpty());
    EXPECT_TRUE(book->mUpdatingVersePositions) << "a bad body does not end the measurement";
}

TEST_F(PositionMessagesTest, WithoutABookOrForOtherNamesNothingHappens) {
    // False is the answer for a name the handler does not handle. The known names below return
    // true even though there is no book to file anything in.
    EXPECT_FALSE(handler.receive(u"addSelectedText", u"{}"));
    EXPECT_FALSE(handler.receive(String(), u"{}"));

    std::shared_ptr<app::Book> none;
    // Here the callback exists but returns a null book. It captures none by reference, so none has
    // to outlive the handler.
    PositionMessageHandler orphan([&none] { return none; });
    EXPECT_TRUE(orphan.receive(u"addVersePosition", u"{\"id\":\"1\",\"yTop\":1}"));
    EXPECT_TRUE(orphan.receive(u"finishedUpdatingVersePositions", u"\"Finished\""));
    // Here there is no callback at all, so the handler has to notice that before asking for a
    // book.
    PositionMessageHandler empty(nullptr);
    EXPECT_TRUE(empty.receive(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":1}"));

    // The comparison fixes the order of the names as well as the set.
    EXPECT_EQ(PositionMessageHandler::messageNames(),
              (std::vector<String>{u"addVersePosition", u"finishedUpdatingVersePositions",
                                   u"addSectionHeadingPosition"}));
}

}  // namespace
