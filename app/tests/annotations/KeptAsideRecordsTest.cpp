// The texts of an account's records kept aside, as My Account copies them: a note's text (its title
// above it) where the record has one, whatever its length; the record as it was read where it has
// none; another account's apart.

#include "../DB/DBTestSupport.h"

#include "annotations/KeptAsideRecords.h"
#include "platform/core/Value.h"
#include "platform/core/ValueCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;

class KeptAsideRecordsTest : public dbtest::DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
    }
    /// A record of the service as the synchronisation keeps it aside.
    static app::RefusedRecord record(const char* id, platform::ValueDictionary fields) {
        app::RefusedRecord kept;
        kept.id = String::fromUtf8(id);
        kept.problem = u"text too long";
        kept.record = platform::ValueCodec::encode(platform::Value(std::move(fields)));
        return kept;
    }
};

TEST_F(KeptAsideRecordsTest, EachRecordGivesItsNoteTextOrItselfAndOnlyItsAccountsAreCopied) {
    const String longText(std::u16string(100000, u'w'));
    std::vector<app::RefusedRecord> mine = {
        record("a-long", {{String(u"id"), platform::Value(String(u"a-long"))}, {String(u"text"), platform::Value(longText)}}),
        record("b-titled", {{String(u"text"), platform::Value(String(u"Body 🌿"))}, {String(u"title"), platform::Value(String(u"Title"))}}),
        record("c-strange", {{String(u"kind"), platform::Value(String(u"unknown"))}}),
    };
    std::size_t added = 0;
    ASSERT_TRUE(manager.keepRefusedRecords(u"me", mine, added));
    ASSERT_TRUE(manager.keepRefusedRecords(u"other", {record("d-other", {{String(u"text"), platform::Value(String(u"not mine"))}})}, added));
    EXPECT_EQ(app::KeptAsideRecords::count(manager, u"me"), std::optional<std::size_t>(3));
    const auto texts = app::KeptAsideRecords::texts(manager, u"me");
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->size(), 3u);
    EXPECT_EQ((*texts)[0], longText) << "the whole text, whatever its length";
    EXPECT_EQ((*texts)[1].toUtf8(), "Title\nBody 🌿");
    EXPECT_EQ((*texts)[2].toUtf8(), mine[2].record) << "a record without a text is given as it was read";
    const std::string all = app::KeptAsideRecords::joined(*texts).toUtf8();
    EXPECT_EQ(all.find("not mine"), std::string::npos);
    EXPECT_NE(all.find("\n\nTitle\nBody"), std::string::npos);
    EXPECT_EQ(app::KeptAsideRecords::count(manager, u"nobody"), std::optional<std::size_t>(0));
}

}  // namespace
