// The annotation table: saves replace a row by id, deletions only mark it, reads give back
// chapters, everything and the changes since a moment; texts of every kind come back exactly.

#include "DBTestSupport.h"
#include "../support/ScopedTimeZone.h"

#include "DB/DBDateFormat.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationCompare.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"


#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using common::String;
using dbtest::DBFixture;
using dbtest::queryRows;
using dbtest::queryValue;
using dbtest::runSql;
using rizezivor::Annotation;
using rizezivor::Annotations;
using rizezivor::AnnotationType;
using namespace std::chrono;

const char* const kAnnotationsTable =
    "CREATE TABLE annotations (id TEXT PRIMARY KEY NOT NULL, date TEXT NOT NULL, page TEXT, type TEXT NOT NULL, "
    "details TEXT, deleted INTEGER NOT NULL DEFAULT 0);";

common::Date utcSeconds(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
    return common::Date{sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss}};
}

class AnnotationTable : public DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
    }

    /// A note on John 3:16 of C01, dated.
    static std::shared_ptr<Annotation> note(const String& text, common::Date date = utcSeconds(2024, 5, 1, 12, 0, 0)) {
        auto annotation = std::make_shared<Annotation>(AnnotationType::NOTE);
        annotation->setText(text);
        annotation->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|JHN.3.16")));
        annotation->setSectionId(u"v16");
        annotation->setDateModified(date);
        return annotation;
    }
    Annotations chapter(const String& pageRef) {
        Annotations read;
        EXPECT_TRUE(manager.readChapterAnnotationsFromDatabase(read, pageRef));
        return read;
    }
    Annotations everything(bool filterDeleted = false) {
        Annotations read;
        EXPECT_TRUE(manager.readAllAnnotationsFromDatabase(read, filterDeleted));
        return read;
    }
    std::string row(const std::string& id, const std::string& columns = "page, type, deleted") {
        return queryValue(userDb(), "SELECT " + columns + " FROM annotations WHERE id = '" + id + "'");
    }
};

TEST_F(AnnotationTable, ASavedNoteComesBackWithEveryField) {
    auto saved = note(u"For God so loved");
    saved->setTitle(u"Love");
    saved->setColor(u"3");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(saved));
    ASSERT_TRUE(std::regex_match(saved->getId().toUtf8(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << saved->getId();
    const std::string id = saved->getId().toUtf8();
    EXPECT_EQ(row(id, "date, page, type, deleted"), "2024-05-01T12:00:00.000|C01|JHN.3|note|0");

    Annotations read = chapter(u"C01|JHN.3");
    ASSERT_EQ(read.size(), 1);
    const Annotation& back = *read.get(0);
    EXPECT_EQ(back.getId(), saved->getId());
    EXPECT_TRUE(back.isType(AnnotationType::NOTE));
    EXPECT_EQ(back.getText(), saved->getText());
    EXPECT_EQ(back.getTitle(), String(u"Love"));
    EXPECT_EQ(back.getColor(), String(u"3"));
    EXPECT_EQ(back.getSectionId(), String(u"v16"));
    ASSERT_TRUE(back.hasReference());
    EXPECT_EQ(back.getReference()->getUsfmReferenceString(), String(u"C01|JHN.3.16"));
    EXPECT_EQ(back.getDateModified(), saved->getDateModified());
    EXPECT_FALSE(back.isDeleted());
    EXPECT_TRUE(chapter(u"C01|JHN.4").isEmpty());
    EXPECT_TRUE(chapter(u"c01|jhn.3").isEmpty()) << "page references match exactly";
}

TEST_F(AnnotationTable, SavingAnIdAgainReplacesItsRowAndRevivesIt) {
    auto annotation = note(u"first");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(annotation));
    annotation->setText(u"second");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(annotation));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations"), "1");
    ASSERT_EQ(chapter(u"C01|JHN.3").size(), 1);
    EXPECT_EQ(chapter(u"C01|JHN.3").get(0)->getText(), String(u"second"));

    ASSERT_TRUE(manager.deleteAnnotationInDatabase(annotation));
    EXPECT_TRUE(chapter(u"C01|JHN.3").isEmpty());
    ASSERT_TRUE(manager.saveAnnotationToDatabase(annotation)) << "live again";
    EXPECT_EQ(chapter(u"C01|JHN.3").size(), 1);
}

TEST_F(AnnotationTable, AnEmptySaveIsTrueAndMakesNoTable) {
    EXPECT_TRUE(manager.saveAnnotationsToDatabase(Annotations()));
    EXPECT_FALSE(manager.saveAnnotationToDatabase(nullptr));
    EXPECT_FALSE(manager.deleteAnnotationInDatabase(nullptr));
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM sqlite_master WHERE name = 'annotations'"), "0");
    Annotations read;
    read.add(note(u"held before"));
    EXPECT_FALSE(manager.readChapterAnnotationsFromDatabase(read, u"C01|JHN.3")) << "no table yet";
    EXPECT_FALSE(manager.readAllAnnotationsFromDatabase(read, false));
    EXPECT_EQ(read.size(), 1);
}

TEST_F(AnnotationTable, ASavedDeletedAnnotationIsOnlyReadWithTheDeletedOnes) {
    auto annotation = note(u"gone");
    annotation->setDeleted(true);
    ASSERT_TRUE(manager.saveAnnotationToDatabase(annotation));
    const std::string id = annotation->getId().toUtf8();
    EXPECT_EQ(row(id, "deleted"), "1");
    EXPECT_NE(row(id, "details").find("\"deleted\": null"), std::string::npos) << row(id, "details");
    EXPECT_TRUE(chapter(u"C01|JHN.3").isEmpty());
    EXPECT_TRUE(everything(true).isEmpty());
    Annotations all = everything(false);
    ASSERT_EQ(all.size(), 1);
    EXPECT_TRUE(all.get(0)->isDeleted());
}

TEST_F(AnnotationTable, DeletingMarksTheRowsThatExistAndKeepsTheirContent) {
    auto first = note(u"first");
    auto never = note(u"never saved");
    never->setId(u"NEVER-SAVED");
    auto third = note(u"third");
    Annotations saved;
    saved.add(first);
    saved.add(third);
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(saved));
    const std::string firstBefore = row(first->getId().toUtf8(), "page, type, details");

    Annotations toDelete;
    toDelete.add(first);
    toDelete.add(never);
    toDelete.add(third);
    LogLines log;
    const auto before = floor<seconds>(system_clock::now());
    EXPECT_FALSE(manager.deleteAnnotationsInDatabase(toDelete)) << "the second has no row";
    const auto after = system_clock::now();
    EXPECT_EQ(log.count("Failed to mark record deleted"), 1);
    EXPECT_EQ(row(first->getId().toUtf8(), "deleted"), "1");
    EXPECT_EQ(row(third->getId().toUtf8(), "deleted"), "1");
    EXPECT_EQ(row(first->getId().toUtf8(), "page, type, details"), firstBefore);

    // The row's date is the second of the deletion; the annotations in memory carry it too.
    auto stored = app::DBDateFormat::parse(String::fromUtf8(row(first->getId().toUtf8(), "date")));
    ASSERT_TRUE(stored);
    EXPECT_GE(*stored, before);
    EXPECT_LE(*stored, after);
    EXPECT_EQ(*stored, app::DBDateFormat::toWholeSecond(*first->getDateModified()));
    EXPECT_EQ(first->getDateModified(), never->getDateModified());
}

TEST_F(AnnotationTable, AFailingUpdateUndoesTheWholeDeletion) {
    auto kept = note(u"kept");
    auto refused = note(u"refused");
    refused->setId(u"REFUSED");
    Annotations both;
    both.add(kept);
    both.add(refused);
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(both));
    runSql(userDb(), "CREATE TRIGGER refuse BEFORE UPDATE ON annotations WHEN old.id = 'REFUSED' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const auto datesBefore = kept->getDateModified();
    LogLines log;
    EXPECT_FALSE(manager.deleteAnnotationsInDatabase(both));
    EXPECT_EQ(log.count("caught error on delete records"), 1);
    EXPECT_EQ(row(kept->getId().toUtf8(), "deleted"), "0") << "rolled back";
    EXPECT_EQ(kept->getDateModified(), datesBefore) << "a deletion that did not happen dates nothing";
}

TEST_F(AnnotationTable, ARowThatCannotBeWrittenFailsTheSaveAndTheOthersAreKept) {
    runSql(userDb(), std::string("CREATE TABLE annotations (id TEXT PRIMARY KEY NOT NULL CHECK (id <> 'REFUSED-BY-THE-TABLE'), "
                                 "date TEXT NOT NULL, page TEXT, type TEXT NOT NULL, details TEXT, "
                                 "deleted INTEGER NOT NULL DEFAULT 0);"));
    auto refused = note(u"refused by the table");
    refused->setId(u"REFUSED-BY-THE-TABLE");
    auto untyped = note(u"no type");
    untyped->setType(std::nullopt);
    auto undated = note(u"no date");
    undated->setDateModified(std::nullopt);
    auto fine = note(u"fine");
    Annotations list;
    for (const auto& annotation : {refused, untyped, undated, fine}) list.add(annotation);
    LogLines log;
    EXPECT_FALSE(manager.saveAnnotationsToDatabase(list));
    EXPECT_EQ(log.count("addEntryToAnnotationsDB: constraint failed: "), 1);
    EXPECT_EQ(log.count(", in INSERT OR REPLACE INTO \"annotations\""), 1);
    EXPECT_EQ(log.count("annotation without type not saved"), 1);
    EXPECT_EQ(log.count("annotation without date modified not saved"), 1);
    EXPECT_FALSE(untyped->hasId()) << "nothing was written for it";
    Annotations read = everything();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.get(0)->getText(), String(u"fine"));
}

TEST_F(AnnotationTable, RowsOfEveryFormAreReadWithoutLoss) {
    runSql(userDb(), std::string(kAnnotationsTable) +
                         "INSERT INTO annotations VALUES ('a', '2024-01-01T00:00:00.000', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('b', '2024-01-01T00:00:00.000', 'P', 'H', '{}', 0);"
                         "INSERT INTO annotations VALUES ('c', 'yesterday', 'P', 'bookmark', '[1, 2]', 0);"
                         "INSERT INTO annotations VALUES ('d', '2024-01-01T00:00:00.000', 'P', 'paused', "
                         "'{\"text\": 5, \"title\": \"T\", \"date\": \"2000-01-01 00:00:00\", \"type\": \"B\", "
                         "\"deleted\": \"true\", \"ref\": \"  \"}', 0);"
                         "INSERT INTO annotations VALUES ('e', '2024-01-01T00:00:00.000', 'P', 'note', "
                         "'{\"text\": \"live\"}', 7);");
    Annotations read = everything();
    ASSERT_EQ(read.size(), 5);
    const Annotation& a = *read.getAnnotationFromId(u"a");
    EXPECT_TRUE(a.isType(AnnotationType::NOTE));
    EXPECT_FALSE(a.hasText() || a.hasTitle() || a.hasReference() || a.hasSectionId());
    EXPECT_EQ(a.getDateModified(), utcSeconds(2024, 1, 1, 0, 0, 0));
    EXPECT_TRUE(read.getAnnotationFromId(u"b")->isType(AnnotationType::HIGHLIGHT)) << "short texts are read";
    EXPECT_FALSE(read.getAnnotationFromId(u"c")->hasDateModified()) << "an unreadable date is not replaced by now";
    const Annotation& d = *read.getAnnotationFromId(u"d");
    EXPECT_FALSE(d.getType()) << "a text that names no type";
    EXPECT_EQ(d.getText(), String(u"5")) << "numbers are read as written";
    EXPECT_EQ(d.getTitle(), String(u"T"));
    EXPECT_EQ(d.getDateModified(), utcSeconds(2024, 1, 1, 0, 0, 0)) << "the column decides the date";
    EXPECT_FALSE(d.isDeleted()) << "the column decides the mark";
    EXPECT_FALSE(d.hasReference());
    EXPECT_TRUE(read.getAnnotationFromId(u"e")->isDeleted());
}

// The read for the list by date gives what the plain read gives, stably sorted newest first:
// an instant written in two forms ties and keeps the plain read's order, unreadable dates come
// last in theirs, deleted rows are left out.
TEST_F(AnnotationTable, TheReadNewestFirstIsThePlainReadInTheListsDateOrder) {
    runSql(userDb(), std::string(kAnnotationsTable) +
                         "INSERT INTO annotations VALUES ('undated1', 'yesterday', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('old', '2023-12-31T23:59:59.000', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('tie1', '2024-01-01 00:00:00', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('gone', '2025-01-01T00:00:00.000', 'P', 'note', NULL, 1);"
                         "INSERT INTO annotations VALUES ('new', '2024-01-01T00:00:00.001', 'P', 'bookmark', NULL, 0);"
                         "INSERT INTO annotations VALUES ('tie2', '2024-01-01T00:00:00.000', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('undated2', '', 'P', 'highlight', NULL, 0);"
                         "INSERT INTO annotations VALUES ('tie3', '2024-01-01T00:00:00', 'P', 'note', NULL, 0);");
    Annotations read;
    ASSERT_TRUE(manager.readLiveAnnotationsNewestFirst(read));
    std::vector<std::string> ids;
    for (const auto& annotation : read) ids.push_back(annotation->getId().toUtf8());
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "tie1", "tie2", "tie3", "old", "undated1", "undated2"}));

    Annotations plain = everything(true);
    std::vector<std::shared_ptr<Annotation>> sorted(plain.begin(), plain.end());
    const rizezivor::AnnotationCompare byDate(nullptr, rizezivor::AnnotationSortOrder::DATE_MODIFIED);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&byDate](const auto& a, const auto& b) { return byDate.compare(*a, *b) < 0; });
    ASSERT_EQ(static_cast<std::size_t>(read.size()), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(read.get(static_cast<int>(i))->getId(), sorted[i]->getId()) << i;
        EXPECT_EQ(read.get(static_cast<int>(i))->getDateModified(), sorted[i]->getDateModified()) << i;
    }
    Annotations appended;
    appended.add(note(u"held"));
    ASSERT_TRUE(manager.readLiveAnnotationsNewestFirst(appended));
    EXPECT_EQ(appended.size(), 8) << "the read appends to the list";
}

TEST_F(AnnotationTable, ReadsAppendToTheList) {
    ASSERT_TRUE(manager.saveAnnotationToDatabase(note(u"stored")));
    Annotations read;
    auto held = note(u"held");
    read.add(held);
    ASSERT_TRUE(manager.readChapterAnnotationsFromDatabase(read, u"C01|JHN.3"));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.get(0), held);
    EXPECT_EQ(read.get(1)->getText(), String(u"stored"));
}

TEST_F(AnnotationTable, AnAnnotationWithoutReferenceHasTheEmptyPage) {
    auto bookmark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    bookmark->setDateModified(utcSeconds(2024, 5, 1, 0, 0, 0));
    ASSERT_TRUE(manager.saveAnnotationToDatabase(bookmark));
    EXPECT_EQ(row(bookmark->getId().toUtf8(), "quote(page)"), "''");
    auto bookless = note(u"a reference without a book");
    bookless->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|")));
    ASSERT_TRUE(manager.saveAnnotationToDatabase(bookless));
    EXPECT_EQ(row(bookless->getId().toUtf8(), "page || '/' || instr(details, '\"ref\"')"), "/0")
        << "no page, and no ref that would not read back";
    EXPECT_EQ(chapter(u"").size(), 2);
    EXPECT_TRUE(chapter(String()).isEmpty()) << "no page reference matches no row";
}

TEST_F(AnnotationTable, TheChangesSinceAMomentKeepThatSecondAndLaterDeletedOnesToo) {
    const common::Date since = utcSeconds(2024, 6, 1, 8, 0, 0);
    auto same = note(u"same second", since + milliseconds{0});
    auto earlier = note(u"one second earlier", since - seconds{1});
    auto later = note(u"later", since + hours{30});
    auto deleted = note(u"deleted later", since + hours{1});
    deleted->setDeleted(true);
    Annotations list;
    for (const auto& annotation : {same, earlier, later, deleted}) list.add(annotation);
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(list));

    Annotations read;
    auto undated = std::make_shared<Annotation>(AnnotationType::NOTE);
    read.add(undated);
    ASSERT_TRUE(manager.readAnnotationsAfterDateFromDatabase(read, u"2024-06-01 08:00:00"));  // UTC in the tests
    std::vector<String> texts;
    for (const auto& annotation : read) texts.push_back(annotation->getText());
    EXPECT_EQ(texts, (std::vector<String>{String(), u"same second", u"later", u"deleted later"}))
        << "the undated entry stays";
    EXPECT_TRUE(read.getAnnotationFromId(deleted->getId())->isDeleted());

    Annotations unfiltered;
    LogLines log;
    ASSERT_TRUE(manager.readAnnotationsAfterDateFromDatabase(unfiltered, u"the last synchronisation"));
    EXPECT_EQ(unfiltered.size(), 4) << "an unreadable moment drops nothing";
    EXPECT_EQ(log.count("unreadable date, every record kept"), 1);
}

TEST_F(AnnotationTable, DatesInTheRepeatedHourKeepTheirInstant) {
    // 27 October 2024 in Berlin: 02:30 comes twice, an hour apart (summer time, then winter time).
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    const common::Date firstTime = utcSeconds(2024, 10, 27, 0, 30, 0);
    const common::Date secondTime = utcSeconds(2024, 10, 27, 1, 30, 0);
    auto summer = note(u"summer time", firstTime + milliseconds{250});
    auto winter = note(u"winter time", secondTime);
    Annotations list;
    list.add(summer);
    list.add(winter);
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(list));
    EXPECT_EQ(row(summer->getId().toUtf8(), "date"), "2024-10-27T00:30:00.000") << "UTC, cut to the second";
    EXPECT_EQ(row(winter->getId().toUtf8(), "date"), "2024-10-27T01:30:00.000");
    Annotations read = everything();
    EXPECT_EQ(read.getAnnotationFromId(summer->getId())->getDateModified(), firstTime);
    EXPECT_EQ(read.getAnnotationFromId(winter->getId())->getDateModified(), secondTime);
}

TEST_F(AnnotationTable, HostileTextsAreStoredAndReadBackUnchanged) {
    const std::u16string hostile[] = {
        u"'; DROP TABLE annotations; --",
        u"\" OR 1=1 --",
        u"Robert'); DELETE FROM annotations WHERE ('1'='1",
        u"\"}, {\"text\": \"injected\"",
        u"back\\slash \\\" and \\u0041 kept as typed",
        u"line one\nline two\r\nline three\ttab",
        std::u16string(u"before\0after", 12),
        u"\u2028separators\u2029",
        u"\U0001F600 emoji and \u05E9\u05DC\u05D5\u05DD right to left",
        u"%s%n%x%d {0} ${HOME} $(rm -rf /)",
        u"<script>alert(1)</script> &amp;",
        std::u16string(100000, u'x') + u"end",
    };
    for (const std::u16string& text : hostile) {
        const String value(text);
        auto annotation = note(value);
        annotation->setTitle(value);
        annotation->setColor(value);
        annotation->setSectionId(value);
        annotation->setId(value);
        ASSERT_TRUE(manager.saveAnnotationToDatabase(annotation)) << value.toUtf8().substr(0, 60);
        Annotations read;
        ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(read, true));
        auto back = read.getAnnotationFromId(value);
        ASSERT_TRUE(back) << value.toUtf8().substr(0, 60);
        EXPECT_EQ(back->getText(), value);
        EXPECT_EQ(back->getTitle(), value);
        EXPECT_EQ(back->getColor(), value);
        EXPECT_EQ(back->getSectionId(), value);
        ASSERT_TRUE(manager.deleteAnnotationInDatabase(back)) << "found again by its id";
    }
    EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations WHERE deleted = 1"),
              std::to_string(std::size(hostile)));
    EXPECT_EQ(queryValue(userDb(), "PRAGMA integrity_check"), "ok");
}

std::string hexOf(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string bytesOf(const std::string& hex) {
    std::string bytes;
    for (std::size_t at = 0; at + 1 < hex.size(); at += 2) bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
    return bytes;
}

// An id that is not UTF-8 (a damaged or foreign file) came back with U+FFFD in it, so its
// save went to a new row and its deletion to the row whose id holds U+FFFD.
TEST_F(AnnotationTable, IdsThatAreNotUtf8AddressTheirOwnRows) {
    const struct {
        const char* name;
        const char* idHex;
    } cases[] = {
        {"a Latin-1 byte", "47E931"},
        {"a cut-off sequence", "41E282"},
        {"an overlong form", "C0AF"},
        {"a surrogate in UTF-8", "EDA080"},
        {"a lone continuation byte after an emoji", "F09F988080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Beside it, the row of the id that U+FFFD for the bad bytes makes.
        const std::string replacedHex = hexOf(String::fromUtf8(bytesOf(c.idHex)).toUtf8());
        ASSERT_NE(replacedHex, c.idHex);
        runSql(userDb(), std::string("DROP TABLE IF EXISTS annotations;") + kAnnotationsTable +
                             "INSERT INTO annotations VALUES (CAST(X'" + c.idHex +
                             "' AS TEXT), '2024-01-01T00:00:00.000', 'C01|GEN.1', 'note', '{\"text\": \"raw\"}', 0);"
                             "INSERT INTO annotations VALUES (CAST(X'" + replacedHex +
                             "' AS TEXT), '2024-01-01T00:00:00.000', 'C01|GEN.2', 'note', '{\"text\": \"other\"}', 0);");
        Annotations read = chapter(u"C01|GEN.1");
        ASSERT_EQ(read.size(), 1);
        read.get(0)->setText(u"changed");
        ASSERT_TRUE(manager.saveAnnotationToDatabase(read.get(0)));
        const std::string rows = "SELECT hex(id), json_extract(details, '$.text'), deleted FROM annotations ORDER BY page";
        EXPECT_EQ(queryRows(userDb(), rows),
                  (std::vector<std::string>{std::string(c.idHex) + "|changed|0", replacedHex + "|other|0"}))
            << "saved into its own row";
        ASSERT_TRUE(manager.deleteAnnotationInDatabase(read.get(0)));
        EXPECT_EQ(queryRows(userDb(), rows),
                  (std::vector<std::string>{std::string(c.idHex) + "|changed|1", replacedHex + "|other|0"}))
            << "its own row marked, the other untouched";
        // Read again, it is still the same id.
        Annotations again = everything();
        ASSERT_TRUE(again.getAnnotationFromId(read.get(0)->getId()));
    }
}

TEST_F(AnnotationTable, AHostilePageReferenceSelectsOnlyItsOwnRows) {
    runSql(userDb(), std::string(kAnnotationsTable) +
                         "INSERT INTO annotations VALUES ('mine', '2024-01-01T00:00:00.000', "
                         "'C01'' OR ''1''=''1|JHN.3', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('other', '2024-01-01T00:00:00.000', 'C01|JHN.3', "
                         "'note', NULL, 0);");
    Annotations read = chapter(u"C01' OR '1'='1|JHN.3");
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read.get(0)->getId(), String(u"mine"));
    EXPECT_TRUE(chapter(u"%").isEmpty());
}

// Each change keeps the account it was written under, beside its row: a save and a deletion the
// account asked for then, a save of another account's records that account. A database of an
// earlier version keeps its rows as they are; their accounts are not known until given, by date,
// once, and a change written signed out becomes the account's it went up to, unless changed since.
TEST_F(AnnotationTable, EachChangeKeepsItsAccountAndRowsOfAnEarlierVersionGetTheirsOnce) {
    runSql(userDb(), std::string(kAnnotationsTable) +
                         "INSERT INTO annotations VALUES ('old', '2024-01-01T00:00:00.000', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('later', '2024-03-01T00:00:00.000', 'P', 'note', NULL, 0);"
                         "INSERT INTO annotations VALUES ('undated', 'yesterday', 'P', 'note', NULL, 0);");
    String account = u"reader-a";
    manager.setAnnotationAccount([&account] { return account; });
    const auto accounts = [&] {
        app::AnnotationAccounts read;
        EXPECT_TRUE(manager.readAnnotationAccounts(read));
        std::map<std::string, std::string> shown;
        for (const auto& [id, whose] : read) shown[id.toUtf8()] = whose ? whose->toUtf8() : "?";
        return shown;
    };
    EXPECT_EQ(accounts(), (std::map<std::string, std::string>{})) << "an earlier version's rows: not known";
    EXPECT_EQ(everything().size(), 3) << "kept as they were";

    auto mine = note(u"mine");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(mine));
    account = u"";
    auto signedOut = note(u"signed out");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(signedOut));
    Annotations theirs;
    theirs.add(note(u"from reader-b's records"));
    app::SynchronisedSave taken;
    taken.taken = &theirs;
    std::vector<String> passedOver;
    ASSERT_TRUE(manager.saveSynchronised(taken, u"reader-b", passedOver));
    EXPECT_TRUE(passedOver.empty());
    account = u"reader-c";
    ASSERT_TRUE(manager.deleteAnnotationInDatabase(mine));
    const std::string mineId = mine->getId().toUtf8(), outId = signedOut->getId().toUtf8(),
                      theirsId = theirs.get(0)->getId().toUtf8();
    EXPECT_EQ(accounts(), (std::map<std::string, std::string>{{mineId, "reader-c"}, {outId, ""}, {theirsId, "reader-b"}}))
        << "the deletion is reader-c's change";

    // By date: the earlier version's rows up to March go to reader-a, the undated one counts as old;
    // those it names none for stay not known.
    const common::Date march = utcSeconds(2024, 3, 1, 0, 0, 0);
    ASSERT_TRUE(manager.assignUnknownAnnotationAccounts([&](const std::optional<common::Date>& date) -> std::optional<String> {
        if (date && *date >= march) return std::nullopt;
        return String(u"reader-a");
    }));
    auto after = accounts();
    EXPECT_EQ(after["old"], "reader-a");
    EXPECT_EQ(after["undated"], "reader-a");
    EXPECT_EQ(after.count("later"), 0u);
    ASSERT_TRUE(manager.assignUnknownAnnotationAccounts([](const std::optional<common::Date>&) { return String(u"reader-x"); }));
    EXPECT_EQ(accounts()["old"], "reader-a") << "only the rows not known are given one";
    EXPECT_EQ(accounts()["later"], "reader-x");

    // Sent to reader-d: the signed-out change becomes its own; one changed since the copy sent stays.
    auto changedSince = note(u"changed since");
    account = u"";
    ASSERT_TRUE(manager.saveAnnotationToDatabase(changedSince));
    const common::Date sentDate = *changedSince->getDateModified() - seconds(5);
    ASSERT_TRUE(manager.adoptAnnotations({{signedOut->getId(), *signedOut->getDateModified()},
                                          {changedSince->getId(), sentDate},
                                          {theirs.get(0)->getId(), *theirs.get(0)->getDateModified()}},
                                         u"reader-d"));
    after = accounts();
    EXPECT_EQ(after[outId], "reader-d");
    EXPECT_EQ(after[changedSince->getId().toUtf8()], "");
    EXPECT_EQ(after[theirsId], "reader-b") << "another account's change stays its own";
}

// A row, the account of its change and what is unsent of it are written together or not at all:
// when the accounts' table or the unsent one refuses an annotation's row, the annotation's own row
// is not written either (the save says so), and the other annotations of the save are.
TEST_F(AnnotationTable, AnAnnotationsRowItsAccountAndItsUnsentMarkAreWrittenTogetherOrNotAtAll) {
    for (const char* table : {"annotation_accounts", "annotation_unsent"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(manager.saveAnnotationToDatabase(note(u"makes the tables")));
        runSql(userDb(), std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + table +
                             " WHEN new.id = 'REFUSED' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        auto refused = note(u"refused beside its row");
        refused->setId(u"REFUSED");
        auto fine = note(u"fine");
        Annotations list;
        list.add(refused);
        list.add(fine);
        LogLines log;
        EXPECT_FALSE(manager.saveAnnotationsToDatabase(list));
        EXPECT_EQ(queryValue(userDb(), "SELECT count(*) FROM annotations WHERE id = 'REFUSED'"), "0");
        for (const char* written : {"annotations", "annotation_accounts", "annotation_unsent"}) {
            EXPECT_EQ(queryValue(userDb(), std::string("SELECT count(*) FROM ") + written + " WHERE id = '" +
                                               fine->getId().toUtf8() + "'"),
                      "1")
                << "the other annotation is written, in " << written;
        }
        runSql(userDb(), "DROP TRIGGER refuse;");
    }
}

// What is unsent of each change: every save and deletion of the store's own marks its row with
// one more local version; a copy a synchronisation takes replaces the row only while it holds the
// version the merge saw, and leaves nothing unsent; a change confirmed sent is unsent no more only
// while it holds the version sent; a note the synchronisation writes here is unsent.
TEST_F(AnnotationTable, ATakenCopyReplacesOnlyTheVersionTheMergeSawAndASentChangeOnlyItsOwn) {
    const auto unsent = [&] {
        app::AnnotationVersions read;
        EXPECT_TRUE(manager.readUnsentAnnotations(read));
        std::map<std::string, std::int64_t> shown;
        for (const auto& [id, version] : read) shown[id.toUtf8()] = version;
        return shown;
    };
    auto mine = note(u"mine");
    ASSERT_TRUE(manager.saveAnnotationToDatabase(mine));
    const std::string id = mine->getId().toUtf8();
    EXPECT_EQ(unsent(), (std::map<std::string, std::int64_t>{{id, 1}}));
    auto theirs = std::make_shared<Annotation>(*mine);
    theirs->setText(u"theirs");
    Annotations taken;
    taken.add(theirs);
    auto apart = note(u"kept apart");
    Annotations written;
    written.add(apart);
    app::SynchronisedSave save;
    save.taken = &taken;
    save.written = &written;
    std::vector<String> passedOver;
    ASSERT_TRUE(manager.saveSynchronised(save, u"reader-a", passedOver)) << "the merge saw no change of it";
    EXPECT_EQ(passedOver, std::vector<String>{mine->getId()});
    EXPECT_EQ(everything().getAnnotationFromId(mine->getId())->getText(), String(u"mine")) << "the change is kept";
    EXPECT_EQ(unsent(), (std::map<std::string, std::int64_t>{{id, 1}, {apart->getId().toUtf8(), 1}}));

    passedOver.clear();
    save.seen = {{mine->getId(), 1}};
    save.written = nullptr;
    ASSERT_TRUE(manager.saveSynchronised(save, u"reader-a", passedOver)) << "the merge saw this change";
    EXPECT_TRUE(passedOver.empty());
    EXPECT_EQ(everything().getAnnotationFromId(mine->getId())->getText(), String(u"theirs"));
    EXPECT_EQ(unsent(), (std::map<std::string, std::int64_t>{{apart->getId().toUtf8(), 1}}));

    ASSERT_TRUE(manager.saveAnnotationToDatabase(mine));
    ASSERT_TRUE(manager.deleteAnnotationInDatabase(mine));
    EXPECT_EQ(unsent()[id], 2) << "a save and a deletion";
    ASSERT_TRUE(manager.annotationSent(mine->getId(), 1));
    EXPECT_EQ(unsent()[id], 2) << "the version sent was an earlier one";
    ASSERT_TRUE(manager.annotationSent(mine->getId(), 2));
    EXPECT_EQ(unsent().count(id), 0u);
}

// The records of an account kept aside: one a record id, replaced by a changed copy and not counted
// again as it is; read back in id order as far as a byte budget goes (the first whatever its size),
// each account's apart; forgotten by id.
TEST_F(AnnotationTable, RecordsKeptAsideAreOneAnIdReadWithinABudgetAndForgotten) {
    const auto keep = [&](const String& account, std::vector<app::RefusedRecord> records) {
        std::size_t added = 99;
        EXPECT_TRUE(manager.keepRefusedRecords(account, records, added));
        return added;
    };
    const auto ids = [&](const String& account, std::size_t budget) {
        std::vector<app::RefusedRecord> read;
        EXPECT_TRUE(manager.readRefusedRecords(account, read, budget));
        std::vector<std::string> shown;
        for (const auto& record : read) shown.push_back(record.id.toUtf8() + "=" + record.record);
        return shown;
    };
    EXPECT_EQ(keep(u"reader-a", {{u"b", u"too long", std::string(100, 'b')}, {u"a", u"too long", "aa"}}), 2u);
    EXPECT_EQ(keep(u"reader-a", {{u"b", u"too long", std::string(100, 'b')}}), 0u) << "kept as it is already";
    EXPECT_EQ(keep(u"reader-a", {{u"b", u"too long", "bb"}}), 1u) << "a changed copy";
    EXPECT_EQ(keep(u"reader-z", {{u"a", u"unknown type", "zz"}}), 1u);
    EXPECT_EQ(manager.refusedRecordCount(u"reader-a"), std::optional<std::size_t>(2));
    EXPECT_EQ(ids(u"reader-a", 100), (std::vector<std::string>{"a=aa", "b=bb"}));
    EXPECT_EQ(ids(u"reader-a", 3), std::vector<std::string>{"a=aa"}) << "as far as the budget goes";
    EXPECT_EQ(ids(u"reader-a", 0), std::vector<std::string>{"a=aa"}) << "the first whatever its size";
    ASSERT_TRUE(manager.forgetRefusedRecords(u"reader-a", {u"a", u"never kept"}));
    EXPECT_EQ(ids(u"reader-a", 100), std::vector<std::string>{"b=bb"});
    EXPECT_EQ(ids(u"reader-z", 100), std::vector<std::string>{"a=zz"}) << "another account's stay";
}

}  // namespace
