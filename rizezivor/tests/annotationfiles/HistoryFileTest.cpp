#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/annotationfiles/XmllintCheck.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

common::Date historyDate(const char16_t* text) {
    auto date = History::getDateFromString(String(text));
    EXPECT_TRUE(date.has_value()) << "test date does not parse";
    return date.value_or(common::Date{});
}

struct HistoryParse {
    std::shared_ptr<History> history = std::make_shared<History>();
    bool complete = false;
};

HistoryParse parseHistory(const std::string& xml) {
    HistoryParse result;
    HistoryParser parser;
    parser.setHistory(result.history);
    std::istringstream stream(xml);
    parser.setInputStream(stream);
    result.complete = parser.parse();
    return result;
}

TEST(HistoryWriterTest, EmptyHistoryIsTheRootAlone) {
    HistoryWriter writer;
    EXPECT_EQ(writer.getHistoryXml(History()).toUtf8(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<history>\r\n</history>\r\n");
}

TEST(HistoryFileTest, ItemsComeBackInOrderToTheSecond) {
    History history;
    history.addItem(historyDate(u"2024-03-05 07:09:00"), std::make_shared<Reference>(String(u"C01|GEN.1.1")));
    history.addItem(historyDate(u"2024-03-05 07:09:00") + std::chrono::milliseconds(700),
                    std::make_shared<Reference>(String(u"JHN.3.16-18")));
    history.get(0)->setId(u"id not kept");

    HistoryWriter writer;
    const String xml = writer.getHistoryXml(history);
    EXPECT_NE(xml.indexOf(u"  <history-item date=\"2024-03-05 07:09:00\" ref=\"C01|GEN.1.1\"/>\r\n"), -1);
    HistoryParse result = parseHistory(xml.toUtf8());
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.history->size(), 2);
    EXPECT_EQ(*result.history->get(0)->getReference(), *history.get(0)->getReference());
    EXPECT_EQ(*result.history->get(1)->getReference(), *history.get(1)->getReference());
    EXPECT_EQ(result.history->get(0)->getDate(), history.get(0)->getDate());
    EXPECT_EQ(result.history->get(1)->getDate(), historyDate(u"2024-03-05 07:09:00"));
    EXPECT_TRUE(result.history->get(0)->getId().isNull());
}

TEST(HistoryFileTest, ReadingKeepsTheLastHundredItems) {
    std::string xml = "<history>";
    for (int i = 0; i < 150; ++i) {
        xml += "<history-item date=\"2024-01-01 00:00:00\" ref=\"GEN." + std::to_string(i + 1) + "\"/>";
    }
    xml += "</history>";
    HistoryParse result = parseHistory(xml);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.history->size(), 100);
    EXPECT_EQ(result.history->get(0)->getReference()->getChapterNumber(), 51);
    EXPECT_EQ(result.history->get(99)->getReference()->getChapterNumber(), 150);
}

TEST(HistoryFileTest, BlankDatesAreSkippedAndBadDatesKeepTheItem) {
    HistoryParse result = parseHistory(
        "<anything><history-item date=\"\" ref=\"GEN.1\"/><history-item ref=\"GEN.2\"/>"
        "<history-item date=\"soon\" ref=\"GEN.3\">text</history-item><other date=\"2024-01-01 00:00:00\"/>"
        "<history-item date=\"2024-01-01 00:00:00\"/></anything>");
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.history->size(), 2);
    EXPECT_FALSE(result.history->get(0)->hasDate());
    EXPECT_EQ(result.history->get(0)->getReference()->getChapterNumber(), 3);
    EXPECT_FALSE(result.history->get(1)->getReference()->hasBookId());

    // An item without a date is written with a date text that reads as none: it is kept.
    HistoryWriter writer;
    const std::string written = writer.getHistoryXml(*result.history).toUtf8();
    EXPECT_NE(written.find("<history-item date=\"none\" ref=\"GEN.3\"/>"), std::string::npos) << written;
    HistoryParse again = parseHistory(written);
    ASSERT_TRUE(again.complete);
    ASSERT_EQ(again.history->size(), 2);
    EXPECT_FALSE(again.history->get(0)->hasDate());
    EXPECT_EQ(again.history->get(0)->getReference()->getUsfmReferenceString(), u"GEN.3");
    EXPECT_EQ(writer.getHistoryXml(*again.history).toUtf8(), written) << "and again on every later save";
}

TEST(HistoryFileTest, MalformedFileKeepsTheItemsBeforeTheError) {
    HistoryParse result = parseHistory(
        "<history><history-item date=\"2024-01-01 00:00:00\" ref=\"GEN.1\"/>"
        "<history-item date=\"2024-01-01 00:00:01\" ref=\"GEN.2\"/><history-item date=");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.history->size(), 2);
}

TEST(HistoryFileTest, WithoutAHistoryTheParseFailsInsteadOfCrashing) {
    HistoryParser parser;
    std::istringstream stream("<history><history-item date=\"2024-01-01 00:00:00\" ref=\"GEN.1\"/></history>");
    parser.setInputStream(stream);
    EXPECT_FALSE(parser.parse());
    EXPECT_FALSE(parser.getErrorMessage().isNull());
}

TEST(HistoryFileTest, OddReferencesAreWrittenSoThatXmllintAndTheReaderReadThem) {
    History history;
    const String collection = String(u"C\u0001&\"<'\t\n\r") + String(std::u16string{0xDC00});
    auto odd = std::make_shared<Reference>(collection, String(u"GEN"), 2);
    history.addItem(historyDate(u"2024-03-05 07:09:00"), odd);
    history.addItem(historyDate(u"2024-03-05 07:10:00"), std::make_shared<Reference>(String(u"EXO.3")));
    HistoryWriter writer;
    const String xml = writer.getHistoryXml(history);
    readerfiles::expectXmllintReads(xml);
    HistoryParse result = parseHistory(xml.toUtf8());
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(result.history->size(), 2);
    EXPECT_EQ(result.history->get(0)->getReference()->getBookCollectionId(), collection);
    EXPECT_EQ(*result.history->get(0)->getReference(), *odd);
    EXPECT_EQ(result.history->get(1)->getReference()->getUsfmReferenceString(), u"EXO.3");
}

TEST(HistoryTest, NoMoreThanTheMostItemsAreKept) {
    History history;
    history.setMaxItems(2);
    for (int i = 1; i <= 3; ++i) history.addItem(std::nullopt, std::make_shared<Reference>(String(u"GEN.1")));
    EXPECT_EQ(history.size(), 2);
    history.setMaxItems(-1);
    history.removeOlderItems();
    EXPECT_TRUE(history.isEmpty());
}

std::shared_ptr<Reference> place(const char16_t* text) { return std::make_shared<Reference>(String(text)); }

TEST(HistoryTest, QuickMovesMergeAndTheSamePlaceIsKeptOnce) {
    using std::chrono::milliseconds;
    const common::Date start = historyDate(u"2024-03-05 07:09:00");
    struct Step {
        const char16_t* reference;
        long long afterMs;  ///< since the start
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<const char16_t*> kept;  ///< the references left, oldest first
    };
    const Case cases[] = {
        {"the same place twice, at any interval", {{u"GEN.1", 0}, {u"GEN.1", 60000}}, {u"GEN.1"}},
        {"another place 4.9 s later replaces it", {{u"GEN.1", 0}, {u"GEN.2", 4900}}, {u"GEN.2"}},
        {"another place 5 s later stays beside it", {{u"GEN.1", 0}, {u"GEN.2", 5000}}, {u"GEN.1", u"GEN.2"}},
        {"A, B, A at 5 s", {{u"GEN.1", 0}, {u"GEN.2", 5000}, {u"GEN.1", 10000}}, {u"GEN.1", u"GEN.2", u"GEN.1"}},
        {"a latest item dated later than now", {{u"GEN.1", 60000}, {u"GEN.2", 0}}, {u"GEN.2"}},
        {"another verse is another place", {{u"GEN.1.1", 0}, {u"GEN.1.2", 9000}}, {u"GEN.1.1", u"GEN.1.2"}},
        {"another collection is another place", {{u"C01|GEN.1", 0}, {u"C02|GEN.1", 9000}}, {u"C01|GEN.1", u"C02|GEN.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        History history;
        for (const Step& step : c.steps) history.addItem(place(step.reference), start + milliseconds(step.afterMs));
        ASSERT_EQ(history.size(), static_cast<int>(c.kept.size()));
        for (int i = 0; i < history.size(); ++i) {
            EXPECT_EQ(*history.get(i)->getReference(), *place(c.kept[static_cast<std::size_t>(i)]));
        }
    }
    // The first of two equal places keeps its date.
    History same;
    same.addItem(place(u"GEN.1"), start);
    same.addItem(place(u"GEN.1"), start + milliseconds(60000));
    EXPECT_EQ(same.getLatestDate(), start);
}

TEST(HistoryTest, TheHundredAndFirstPlacePushesOutTheFirst) {
    History history;
    const common::Date start = historyDate(u"2024-03-05 07:09:00");
    for (int i = 1; i <= 101; ++i) {
        history.addItem(std::make_shared<Reference>(String(u"GEN"), i, String(u"")),
                        start + std::chrono::seconds(5 * i));
    }
    ASSERT_EQ(history.size(), 100);
    EXPECT_EQ(history.get(0)->getReference()->getChapterNumber(), 2);
    EXPECT_EQ(history.getLatest()->getReference()->getChapterNumber(), 101);
}

TEST(HistoryTest, LatestItemAndTheTextForm) {
    History history;
    EXPECT_EQ(history.getLatest(), nullptr);
    EXPECT_FALSE(history.getLatestDate().has_value());
    history.removeLatestItem();
    history.addItem(String(u"id-1"), String(u"2024-03-05 07:09:00"), String(u"C01|JHN.3.16"));
    history.addItem(String(u"id-2"), String(u"not a date"), String(u""));
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(history.get(0)->hasId());
    EXPECT_EQ(history.get(0)->getDate(), historyDate(u"2024-03-05 07:09:00"));
    EXPECT_EQ(history.get(0)->getReference()->getUsfmReferenceString(), u"C01|JHN.3.16");
    EXPECT_EQ(history.getLatest()->getId(), u"id-2");
    EXPECT_FALSE(history.getLatestDate().has_value());
    EXPECT_FALSE(history.getLatest()->getReference()->hasBookId());
    history.removeLatestItem();
    EXPECT_EQ(history.getLatest()->getId(), u"id-1");
    // Without a date the latest item is never merged into.
    History undated;
    undated.addItem(std::nullopt, place(u"GEN.1"));
    undated.addItem(place(u"GEN.2"), historyDate(u"2024-03-05 07:09:00"));
    EXPECT_EQ(undated.size(), 2);
}

} // namespace
} // namespace rizezivor
