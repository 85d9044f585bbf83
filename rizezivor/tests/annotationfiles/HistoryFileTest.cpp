#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"
#include "rizezivor/library/Reference.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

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

    // An item without a date is written without the attribute and so is skipped on reading.
    HistoryWriter writer;
    HistoryParse again = parseHistory(writer.getHistoryXml(*result.history).toUtf8());
    ASSERT_TRUE(again.complete);
    EXPECT_EQ(again.history->size(), 1);
}

TEST(HistoryFileTest, MalformedFileKeepsTheItemsBeforeTheError) {
    HistoryParse result = parseHistory(
        "<history><history-item date=\"2024-01-01 00:00:00\" ref=\"GEN.1\"/>"
        "<history-item date=\"2024-01-01 00:00:01\" ref=\"GEN.2\"/><history-item date=");
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(result.history->size(), 2);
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

} // namespace
} // namespace rizezivor
