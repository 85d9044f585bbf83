// The verse of the day: the day of the date in the device's time zone picks a row of the
// publication's database (a row for that year first, else the row for every year), and the
// verse is read from the verse-of-the-day collection. The database is made here with SQLite.

#include "StringsTestSupport.h"
#include "../support/ScopedTimeZone.h"

#include "books/Book.h"
#include "contents/VerseOfDayInfo.h"
#include "app/DB/DBManager.h"
#include "common/appdef/AppConfig.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "common/features/Features.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;
using stringstest::ContextFixture;
using testsupport::ScopedTimeZone;

// One row to insert. Year 0 stands for every year, so {0, 12, 25, ...} answers for 25 December of
// a year without a row of its own.
struct Row {
    int year;
    int month;
    int day;
    const char* reference;  // nullptr: a NULL column
};

/// Seconds since 1970 of a UTC date and time.
double utc(int year, int month, int day, int hour, int minute) {
    // calculateDate takes the day first, the reverse of this helper's order. The result is a UTC
    // instant only while UTC is the default zone, so tests compute their instants before they
    // switch zones. A date that cannot be built gives -1.
    auto date = app::Date::calculateDate(day, month, year, hour, minute);  // in the default zone: UTC here
    return date ? date->timeIntervalSince1970() : -1;
}

// Supplies one collection, C01, with a single verse in Genesis 1 and three in John 3; references
// in the tests resolve against these. The database file is not made here, so each test decides
// whether it exists and what it holds.
class VerseOfTheDayFixture : public ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        // The zone is set after the base set-up and released before the base tear-down, so the
        // override lies wholly inside the base fixture's lifetime.
        zone = std::make_unique<ScopedTimeZone>("UTC");
        // This only names the file; until makeDatabase runs there is nothing behind the name.
        library->setDatabaseFilename(u"assets.db");
        bc = addCollection(u"C01");
        addBook(*bc, "GEN", stringstest::chapterText("GEN", 1, {"In the beginning"}), u"Genesis");
        addBook(*bc, "JHN", stringstest::chapterText("JHN", 3, {"first words", "second words", "third words"}),
                u"John");
    }
    void TearDown() override {
        zone.reset();
        ContextFixture::TearDown();
    }

    /// The asset database with the "verses" table and these rows.
    void makeDatabase(const std::vector<Row>& rows, const std::string& name = "assets.db") {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / name).string().c_str(), &db), SQLITE_OK);
        // The owner is declared before the remaining assertions because a failing ASSERT returns
        // from this function at once, and the connection must be closed on that path too.
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE verses (id INTEGER PRIMARY KEY, year INTEGER, month INTEGER, "
                               "day INTEGER, reference TEXT)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (const Row& row : rows) {
            sqlite3_stmt* statement = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO verses (year, month, day, reference) VALUES (?, ?, ?, ?)",
                                         -1, &statement, nullptr),
                      SQLITE_OK);
            sqlite3_bind_int(statement, 1, row.year);
            sqlite3_bind_int(statement, 2, row.month);
            sqlite3_bind_int(statement, 3, row.day);
            // A null pointer is bound as SQL NULL, which keeps a row without a reference distinct
            // from one holding an empty text.
            if (row.reference) {
                // The length -1 makes SQLite read up to the terminating zero, and SQLITE_TRANSIENT
                // makes it take its own copy of the text.
                sqlite3_bind_text(statement, 4, row.reference, -1, SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_null(statement, 4);
            }
            EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
            // Each statement is finalized before the connection closes, because sqlite3_close
            // refuses to close while statements are outstanding.
            sqlite3_finalize(statement);
        }
    }

    // Registers the link domain that verse links start with. Tests that skip this call get an
    // empty link.
    void useDeepLinks() {
        auto& deepLinking = config().getDeepLinking();
        deepLinking.setUsingBranch(true);
        deepLinking.getUriFormats().add(String(u"https://example.org/link"),
                                        common::UriFormatType::BRANCH_LINK_DOMAIN);
    }
    std::optional<app::VerseOfDayInfo> vod(double seconds) { return context->getVOD(app::Date(seconds)); }
    /// The stored reference of the verse of that instant; "" for none.
    String refAt(double seconds) {
        auto info = vod(seconds);
        return info ? info->refString : String(u"");
    }

    std::unique_ptr<ScopedTimeZone> zone;
    std::shared_ptr<app::BookCollection> bc;
};

TEST_F(VerseOfTheDayFixture, TheYearsOwnRowWinsOverTheEveryYearRow) {
    // Three rows share the day and differ in year: 2026 and 2025 find their own, while 2027
    // matches neither and falls back to the year 0 row, JHN.3.2.
    makeDatabase({{2026, 12, 25, "JHN.3.1"}, {0, 12, 25, "JHN.3.2"}, {2025, 12, 25, "GEN.1.1"}});
    EXPECT_EQ(refAt(utc(2026, 12, 25, 12, 0)), String(u"JHN.3.1"));
    EXPECT_EQ(refAt(utc(2025, 12, 25, 12, 0)), String(u"GEN.1.1"));
    EXPECT_EQ(refAt(utc(2027, 12, 25, 12, 0)), String(u"JHN.3.2")) << "no row for 2027";
    EXPECT_EQ(refAt(utc(2026, 12, 24, 12, 0)), String(u"")) << "no row at all";
}

TEST_F(VerseOfTheDayFixture, TheFieldsDescribeTheVerse) {
    useDeepLinks();
    makeDatabase({{0, 6, 1, "JHN.3.2"}});
    const double noon = utc(2026, 6, 1, 12, 0);
    auto info = vod(noon);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->refString, String(u"JHN.3.2"));
    // The title is the translated heading, a dash, then the collection's own book name with
    // chapter and verse, so JHN.3.2 reads as John 3:2.
    EXPECT_EQ(info->title, String(u"Verse of the Day - John 3:2"));
    EXPECT_NE(info->text.indexOf(u"second words"), -1) << info->text;
    // The date is the instant that was passed in, with its time of day, not cut down to midnight.
    EXPECT_EQ(info->date, app::Date(noon));
    EXPECT_EQ(info->bc, bc);
    // Book numbers count from zero in the order the books were added: Genesis is 0 and John is 1.
    EXPECT_EQ(info->bookNumber, 1);
    EXPECT_FALSE(info->rtl);
    ASSERT_TRUE(info->reference);
    EXPECT_EQ(info->reference->getBookId(), String(u"JHN"));
    EXPECT_EQ(info->link, library->getDeferredDeepLinkForReference(&*info->reference));
    EXPECT_TRUE(info->link.startsWith(u"https://example.org/link?ref=")) << info->link;
}

TEST_F(VerseOfTheDayFixture, NoDeepLinkGivesTheEmptyLink) {
    makeDatabase({{0, 6, 1, "JHN.3.2"}});
    auto info = vod(utc(2026, 6, 1, 12, 0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->link, String(u""));
    // The link must be an empty string and not a null one, a difference that String keeps.
    EXPECT_FALSE(info->link.isNull());
}

TEST_F(VerseOfTheDayFixture, AnEmptyTitleLeavesTheReferenceAlone) {
    makeDatabase({{0, 6, 1, "JHN.3.2"}});
    // Without mappings the heading has no text. The separator must then go as well, leaving "John
    // 3:2" and not " - John 3:2".
    common::StringManager::INSTANCE.setMappings(nullptr);
    auto info = vod(utc(2026, 6, 1, 12, 0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->title, String(u"John 3:2"));
}

TEST_F(VerseOfTheDayFixture, TheDayIsTheDevicesDayNearMidnight) {
    makeDatabase({{0, 2, 28, "GEN.1.1"}, {0, 2, 29, "JHN.3.1"}, {0, 3, 1, "JHN.3.2"}});
    // Both instants are fixed while UTC is the default zone. The blocks below change only how the
    // same instants are read as a day.
    const double lateOnLeapDay = utc(2028, 2, 29, 23, 30);
    const double earlyOnLeapDay = utc(2028, 2, 29, 0, 30);
    EXPECT_EQ(refAt(lateOnLeapDay), String(u"JHN.3.1")) << "UTC";
    EXPECT_EQ(refAt(earlyOnLeapDay), String(u"JHN.3.1")) << "UTC";
    EXPECT_EQ(refAt(utc(2027, 3, 1, 0, 0)), String(u"JHN.3.2")) << "2027 has no 29 February";
    {
        ScopedTimeZone auckland("Pacific/Auckland");  // 13 hours ahead in February
        // 23:30 UTC plus 13 hours is 12:30 on 1 March, while 00:30 plus 13 hours is 13:30, still
        // on 29 February.
        EXPECT_EQ(refAt(lateOnLeapDay), String(u"JHN.3.2"));
        EXPECT_EQ(refAt(earlyOnLeapDay), String(u"JHN.3.1"));
    }
    {
        ScopedTimeZone losAngeles("America/Los_Angeles");  // 8 hours behind
        // 00:30 UTC minus 8 hours is 16:30 on 28 February, while 23:30 minus 8 hours is 15:30,
        // still on 29 February.
        EXPECT_EQ(refAt(earlyOnLeapDay), String(u"GEN.1.1"));
        EXPECT_EQ(refAt(lateOnLeapDay), String(u"JHN.3.1"));
    }
}

TEST_F(VerseOfTheDayFixture, AnAmbiguousDateCountsAsHavingNoRow) {
    // On 5 May the two rows for 2026 cancel each other and the lookup moves on to the single year
    // 0 row, JHN.3.3. On 6 May the year 0 rows are themselves doubled, so nothing is left to fall
    // back to.
    makeDatabase({{2026, 5, 5, "GEN.1.1"}, {2026, 5, 5, "JHN.3.1"}, {0, 5, 5, "JHN.3.3"},
                  {0, 5, 6, "JHN.3.1"}, {0, 5, 6, "JHN.3.2"}});
    EXPECT_EQ(refAt(utc(2026, 5, 5, 12, 0)), String(u"JHN.3.3"));
    EXPECT_EQ(refAt(utc(2026, 5, 6, 12, 0)), String(u""));
}

TEST_F(VerseOfTheDayFixture, AnIncompleteVerseGivesNone) {
    makeDatabase({
        {0, 1, 1, nullptr},       // NULL reference
        {0, 1, 2, "EXO.1.1"},     // book not in the collection
        {0, 1, 3, "JHN.9.1"},     // chapter missing
        {0, 1, 4, "JHN.3.99"},    // no such verse: no text
        {0, 1, 5, "garbage"},     // no book at all
        {0, 1, 6, "JHN.3.3"},     // complete
    });
    // The first five rows each fail at a different stage between the column and the verse text.
    // The sixth is the control: it shows that the table and the date lookup work, so the failures
    // come from the references.
    for (int day = 1; day <= 5; ++day) EXPECT_FALSE(vod(utc(2026, 1, day, 12, 0))) << "1 January + " << day - 1;
    EXPECT_TRUE(vod(utc(2026, 1, 6, 12, 0)));
}

TEST_F(VerseOfTheDayFixture, MissingOrBrokenDatabaseGivesNone) {
    const double day = utc(2026, 1, 6, 12, 0);
    EXPECT_FALSE(vod(day)) << "no database file";
    // A plain sqlite3_open creates a missing file, as the block below relies on; the lookup must
    // not do so.
    EXPECT_FALSE(std::filesystem::exists(folder / "assets.db")) << "the assets folder is never written";

    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "assets.db").string().c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE other (x INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_FALSE(vod(day)) << "no verses table";

    library->setDatabaseFilename(u"");
    EXPECT_FALSE(vod(day)) << "no database name";
}

TEST_F(VerseOfTheDayFixture, ADatabaseNameOutsideTheAssetsIsRefused) {
    makeDatabase({{0, 1, 6, "JHN.3.3"}});
    const std::filesystem::path outside = folder / "inner";
    std::filesystem::create_directory(outside);
    // With the assets folder moved to the inner one, ../assets.db names the database just made,
    // which has a row for the day asked. Following that name would therefore produce a verse.
    app::runtimeAssetsUrl() = outside;
    for (const char16_t* name : {u"../assets.db", u"/etc/passwd", u"file:../assets.db?mode=rw"}) {
        library->setDatabaseFilename(name);
        // Two outcomes count as refusal: the name gives no path, in which case vod is not called,
        // or it gives one and no verse comes back.
        EXPECT_FALSE(app::DBManager::getAssetDatabasePath() && vod(utc(2026, 1, 6, 12, 0))) << String(name);
    }
}

TEST_F(VerseOfTheDayFixture, TheLookupLeavesTheDatabaseClosed) {
    makeDatabase({{0, 1, 6, "JHN.3.3"}});
    auto& manager = app::DBManager::sharedInstance();
    // The lookup finds the database closed, opens it for itself and closes it again before
    // returning.
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"JHN.3.3"));
    EXPECT_FALSE(manager.isAssetsDbOpen());
    // Without opening, a closed database answers nothing.
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6, false), std::nullopt);
    ASSERT_TRUE(manager.openAssetsDb());
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6, false), std::optional<String>(u"JHN.3.3"));
    EXPECT_TRUE(manager.isAssetsDbOpen());
    // A lookup that finds the database open uses that connection and closes nothing; opens
    // nest, each with its close.
    EXPECT_EQ(manager.getVerseOfTheDayReference(2026, 1, 6), std::optional<String>(u"JHN.3.3"));
    EXPECT_TRUE(manager.isAssetsDbOpen());
    // This is the second open in force, so the first close below leaves the connection open and
    // only the second one ends it.
    ASSERT_TRUE(manager.openAssetsDb());
    manager.closeAssetsDb();
    EXPECT_TRUE(manager.isAssetsDbOpen());
    manager.closeAssetsDb();
    EXPECT_FALSE(manager.isAssetsDbOpen());
    // No database of that name: the open fails and nothing is created.
    library->setDatabaseFilename(u"missing.db");
    EXPECT_FALSE(manager.openAssetsDb());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
}

TEST_F(VerseOfTheDayFixture, ChosenCollectionIsUsed) {
    auto other = addCollection(u"C02");
    // Both collections hold JHN.3.1 with different text and book names, so the title and the text
    // reveal which one was read.
    addBook(*other, "JHN", stringstest::chapterText("JHN", 3, {"other first", "other second"}), u"Jean");
    makeDatabase({{0, 1, 6, "JHN.3.1"}});
    // The feature's value is a collection id; in the tests without this feature the verse comes
    // from C01.
    config().getFeatures().addOrModify(u"verse-of-the-day-book-collection", u"C02");
    auto info = vod(utc(2026, 1, 6, 12, 0));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bc, other);
    EXPECT_EQ(info->title, String(u"Verse of the Day - Jean 3:1"));
    EXPECT_NE(info->text.indexOf(u"other first"), -1) << info->text;
}

// Runs on the plain fixture, which adds no books of its own here. The database holds a matching
// row, so the missing collection is what leaves the day without a verse.
TEST_F(ContextFixture, NoCollectionGivesNoVerse) {
    library->setDatabaseFilename(u"assets.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "assets.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE verses (year INTEGER, month INTEGER, day INTEGER, reference TEXT);"
                 "INSERT INTO verses VALUES (0, 1, 6, 'JHN.3.1');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Noon is built and read back in the same default zone, so the day stays 6 January whichever
    // zone that is.
    EXPECT_FALSE(context->getVOD(app::Date(utc(2026, 1, 6, 12, 0))));
}

}  // namespace
