// The annotation store over a real reader's database: old annotation files moved into it
// (removed only after a whole parse and a committed save, set aside when they do not parse, no
// copies on a retry), the list of one kind in each order, edits and deletes by id that change
// only what they find, and the private export of the list.

#include "../DB/DBTestSupport.h"
#include "../support/LogLines.h"

#include "annotations/AnnotationManager.h"
#include "common/build/TomewrightProgram.h"
#include "ios/AnnotationsManagerIOS.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

using common::String;
using dbtest::queryRows;
using dbtest::queryValue;
using dbtest::runSql;
using rizezivor::Annotation;
using rizezivor::AnnotationType;
using ChangeResult = app::AnnotationManager::ChangeResult;
namespace fs = std::filesystem;

// Opened in binary, so comparisons made with the result are byte for byte. A file that cannot be
// opened reads as an empty string, not as an error.
std::string wholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The error code keeps a missing folder from throwing: it simply gives an empty set. Subfolders
// are listed by name like files, which is why a converted annotations folder reads as
// {"unreadable"}.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;
}

// Midnight, so a row saved with it carries "2024-05-01T00:00:00.000". The edit test relies on that
// exact text to tell a fresh date from the seeded one.
const common::Date kDay{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}};

class AnnotationStore : public dbtest::DBFixture {
protected:
    // The base fixture and the database come first, then the folders, then the file manager that
    // is given the annotations folder, and last the store that is given both. A test starts with
    // no old files and can write its own before it calls the store.
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        fs::create_directories(dataFolder());
        fs::create_directories(annotationsFolder());
        files = std::make_shared<ios::AnnotationsManagerIOS>(library, fileManager, String::fromUtf8(folder.string()),
                                                             String::fromUtf8(annotationsFolder().string()));
        // The store works through the same database manager the tests hold, so a test can hold the
        // connection open itself, or ask afterwards whether the store left it open.
        store.initializeAnnotationManager(nullptr, &manager);
        store.setAnnotationFiles(files);
        // GEN is added before EXO, against the alphabet. The list tests expect GEN first in book
        // order, so swapping these two lines would change what they have to expect.
        auto collection = library->addBookCollection(u"C01");
        collection->addBook(u"GEN");
        collection->addBook(u"EXO");
    }

    fs::path annotationsFolder() const { return folder / "Annotations"; }
    // Where a conversion moves the files it cannot take over whole. SetUp does not create it; a
    // test that needs something in there beforehand has to make the folder itself.
    fs::path unreadableFolder() const { return annotationsFolder() / "unreadable"; }

    /// An old version's file of the chapter with the annotations; its path.
    fs::path writeOldFile(const char16_t* bookId, int chapterNumber,
                          const std::vector<std::shared_ptr<Annotation>>& annotations) {
        // Built apart from the library, with just the ids set. The file is then written by the
        // same file manager the store was given, so its name and format are the ones the
        // conversion looks for.
        auto collection = std::make_shared<rizezivor::BookCollection>(u"C01", common::TomewrightProgram::QELMO);
        auto book = std::make_shared<rizezivor::Book>();
        book->setBookId(String(bookId));
        auto chapter = std::make_shared<rizezivor::Chapter>(0, chapterNumber);
        for (const auto& annotation : annotations) chapter->getAnnotations()->add(annotation);
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and cannot stand in a function that returns one.
        EXPECT_TRUE(files->saveAnnotationsForChapter(collection, book, chapter));
        return files->getAnnotationsFilenameWithPath(collection, book, chapter).toUtf8();
    }

    // Without a reference the annotation is left with none, and no id is set either. Tests that
    // need an id read it back from the database after the save.
    static std::shared_ptr<Annotation> made(AnnotationType type, const char* text, const char* reference = nullptr) {
        auto annotation = std::make_shared<Annotation>(type);
        annotation->setText(String::fromUtf8(text));
        if (reference) annotation->setReference(std::make_shared<rizezivor::Reference>(String::fromUtf8(reference)));
        annotation->setDateModified(kDay);
        return annotation;
    }

    /// "type text" of every live row, sorted.
    std::vector<std::string> liveTexts() {
        // The flag leaves deleted rows out. The edit and delete test passes false instead, as it
        // also wants the id of the row marked deleted.
        rizezivor::Annotations read;
        EXPECT_TRUE(manager.readAllAnnotationsFromDatabase(read, true));
        std::vector<std::string> texts;
        for (const auto& annotation : read) {
            texts.push_back(annotation->getType()->getText().toUtf8() + " " + annotation->getText().toUtf8());
        }
        // Sorted so that expectations do not depend on the order in which the rows are read.
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // A snapshot for "nothing changed" checks. It includes deleted rows and orders by id, so two
    // snapshots are equal only if no row was added, removed or altered in these columns.
    std::vector<std::string> allRows() {
        return queryRows(userDb(), "SELECT id, date, page, type, details, deleted FROM annotations ORDER BY id");
    }

    std::shared_ptr<ios::AnnotationsManagerIOS> files;
    app::AnnotationManager store;
};

// ----- Conversion of old annotation files -----

TEST_F(AnnotationStore, EachOldFileIsRemovedOnlyAfterItParsedWholeAndItsSaveWasCommitted) {
    const fs::path whole = writeOldFile(u"GEN", 1, {made(AnnotationType::NOTE, "whole note"),
                                                    made(AnnotationType::HIGHLIGHT, "whole highlight")});
    const fs::path longer = writeOldFile(u"GEN", 2, {made(AnnotationType::NOTE, "cut note one"),
                                                     made(AnnotationType::NOTE, "cut note two")});
    const std::string longerBytes = wholeFile(longer);
    // The cut falls inside the second note, at the start of its text. The first note is still
    // complete in the file, so a conversion that saved entries as it read them would let "cut note
    // one" through.
    const std::string cutBytes = longerBytes.substr(0, longerBytes.find("cut note two"));
    dbtest::writeFile(longer, cutBytes);
    const fs::path garbage = annotationsFolder() / "a-C01-GEN-003.xml";
    dbtest::writeFile(garbage, "\x01\x02 not the annotations of a chapter");  // kept byte for byte
    // Written by an older version: no date on the entry.
    const fs::path undated = annotationsFolder() / "a-C01-EXO-001.xml";
    dbtest::writeFile(undated,
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<annotations bc=\"C01\" book=\"EXO\" chapter=\"1\">\n"
                      "<annotation type=\"note\" section=\"2\"><text>undated note</text></annotation>\n</annotations>\n");
    // Must come after the file is written, since writing sets a new modification time. The entry
    // has no date of its own, so this time is what the row is later expected to carry:
    // 2021-03-04T00:00:00.000.
    fs::last_write_time(undated, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{2021} / 3 / 4}}));
    // A kind the database cannot hold, beside a note it can.
    const std::string unknownKind =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<annotations bc=\"C01\" book=\"EXO\" chapter=\"2\">\n"
        "<annotation type=\"doodle\" section=\"1\"><text>doodle</text></annotation>\n"
        "<annotation type=\"note\" section=\"3\" date=\"\"><text>beside the doodle</text></annotation>\n</annotations>\n";
    // This file counts as unreadable and is set aside unchanged, yet its note still reaches the
    // database: only the entry of unknown kind is left out. That differs from the cut file, which
    // gives the database nothing.
    const fs::path odd = annotationsFolder() / "a-C01-EXO-002.xml";
    dbtest::writeFile(odd, unknownKind);
    // Set aside by an earlier start under the same name: kept as well.
    fs::create_directories(unreadableFolder());
    // The name is now taken, so the new unparsable file of the same name has to go in as
    // a-C01-GEN-003-2.xml. Overwriting would lose the earlier one.
    dbtest::writeFile(unreadableFolder() / "a-C01-GEN-003.xml", "earlier");

    const auto report = store.convertAnnotationFilesToDatabase();
    EXPECT_TRUE(report.opened);
    // Five files went in. Converted are GEN 1 and the undated EXO 1; unreadable are the cut GEN 2,
    // the garbage GEN 3 and EXO 2 with its unknown kind. None is kept for another try.
    EXPECT_EQ(report.converted, 2);
    EXPECT_EQ(report.unreadable, 3);
    EXPECT_EQ(report.kept, 0);

    EXPECT_EQ(namesIn(annotationsFolder()), std::set<std::string>{"unreadable"});
    const std::string garbageBytes = "\x01\x02 not the annotations of a chapter";
    const std::map<std::string, std::string> setAside = {
        {"a-C01-GEN-002.xml", cutBytes},
        {"a-C01-GEN-003.xml", "earlier"},  // the earlier file keeps its name
        {"a-C01-GEN-003-2.xml", garbageBytes},
        {"a-C01-EXO-002.xml", unknownKind},
    };
    // Comparing whole maps catches a file too many as well as one missing or changed.
    std::map<std::string, std::string> found;
    for (const std::string& name : namesIn(unreadableFolder())) found[name] = wholeFile(unreadableFolder() / name);
    EXPECT_EQ(found, setAside) << "each set aside unchanged";
    // Nothing of the cut file reached the database, not even the note it still held whole.
    EXPECT_EQ(liveTexts(), (std::vector<std::string>{"highlight whole highlight", "note beside the doodle",
                                                      "note undated note", "note whole note"}));
    EXPECT_EQ(queryValue(userDb(), "SELECT date FROM annotations WHERE details LIKE '%undated note%'"),
              "2021-03-04T00:00:00.000")
        << "an undated entry takes its file's time";

    // The next start finds nothing more to do.
    const auto rows = allRows();
    // The four files in the unreadable folder must not be picked up again, or each start would
    // count them anew.
    const auto again = store.convertAnnotationFilesToDatabase();
    EXPECT_EQ(again.converted + again.unreadable + again.kept, 0);
    EXPECT_EQ(allRows(), rows);
}

TEST_F(AnnotationStore, AFailedSaveKeepsTheFileAndRetriesAddNoCopies) {
    const fs::path file = writeOldFile(u"GEN", 1, {made(AnnotationType::NOTE, "first"), made(AnnotationType::NOTE, "second"),
                                                   made(AnnotationType::BOOKMARK, "mark")});
    const std::string bytes = wholeFile(file);
    // The database refuses every new row, as a full disk would.
    rizezivor::Annotations seed;
    // Saving one row first makes sure the annotations table exists, as the trigger below needs a
    // table to attach to. The row also shows that a refused conversion leaves earlier annotations
    // alone.
    seed.add(made(AnnotationType::NOTE, "already there"));
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(seed));
    // RAISE(ABORT) makes each insert into the table fail, while opening and reading the database
    // still work. So the conversion gets as far as the save and fails there.
    runSql(userDb(), "CREATE TRIGGER refuse BEFORE INSERT ON annotations BEGIN SELECT RAISE(ABORT, 'full'); END;");

    auto report = store.convertAnnotationFilesToDatabase();
    // Kept means neither converted nor set aside: the file parsed, so it stays in the annotations
    // folder under its name for the next start.
    EXPECT_EQ(report.kept, 1);
    EXPECT_EQ(report.converted, 0);
    EXPECT_EQ(wholeFile(file), bytes) << "the file stays as it was";
    EXPECT_EQ(liveTexts(), std::vector<std::string>{"note already there"});

    runSql(userDb(), "DROP TRIGGER refuse;");
    report = store.convertAnnotationFilesToDatabase();
    EXPECT_EQ(report.converted, 1);
    EXPECT_FALSE(fs::exists(file));
    const std::vector<std::string> converted = {"bookmark mark", "note already there", "note first", "note second"};
    EXPECT_EQ(liveTexts(), converted);

    // A start killed after the commit but before the removal finds the file once more.
    dbtest::writeFile(file, bytes);
    // Taken before the repeated run and compared after it, ids included. The second conversion
    // therefore has to arrive at the same ids as the first; new ones would show up as additional
    // rows.
    const auto rows = allRows();
    report = store.convertAnnotationFilesToDatabase();
    EXPECT_EQ(report.converted, 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(allRows(), rows) << "the same rows, not copies";
}

TEST_F(AnnotationStore, NothingIsConvertedWhenTheDatabaseCannotOpenOrInFileMode) {
    const fs::path file = writeOldFile(u"GEN", 1, {made(AnnotationType::NOTE, "kept")});
    store.setUseDatabase(false);
    EXPECT_FALSE(store.convertAnnotationFilesToDatabase().opened);
    EXPECT_TRUE(fs::exists(file));
    // Back to database mode, so that the second refusal comes from the failed open and not from
    // the mode.
    store.setUseDatabase(true);
    fs::remove(userDb());
    // SQLite cannot open a directory as a database file, so the open fails whatever rights the
    // test runs with.
    fs::create_directories(userDb());  // a folder where the file should be
    EXPECT_FALSE(store.convertAnnotationFilesToDatabase().opened);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(AnnotationStore, ADatabaseWithNoAnnotationsYetReadsAsNoneWithoutAWord) {
    // A first start: the database has no annotations table until something is saved.
    auto collection = library->getBookCollectionFromId(u"C01");
    auto book = collection->getBook(u"GEN");
    ASSERT_TRUE(book);
    runSql(userDb(), "DROP TABLE IF EXISTS annotations");
    LogLines log;
    auto alone = std::make_shared<rizezivor::Chapter>(0, 1);
    // The chapter shows a note before the load. A database without the table counts as a
    // successful read of nothing, so the load has to empty the chapter rather than leave the note
    // standing.
    alone->getAnnotations()->add(made(AnnotationType::NOTE, "gone"));
    store.loadAnnotationsForChapter(collection, book, alone);
    EXPECT_EQ(alone->getAnnotations()->size(), 0);
    std::vector<std::shared_ptr<rizezivor::Chapter>> chapters = {std::make_shared<rizezivor::Chapter>(0, 1),
                                                                 std::make_shared<rizezivor::Chapter>(0, 2)};
    store.loadAnnotationsForChapters(collection, book, chapters);
    for (const auto& chapter : chapters) EXPECT_EQ(chapter->getAnnotations()->size(), 0);
    // A missing table is the normal state of a new database and must not be logged as a failed
    // read.
    EXPECT_EQ(log.count("could not be read"), 0);
}

TEST_F(AnnotationStore, AnUnreadableDatabaseIsLoggedOnceNotForEveryChapter) {
    auto collection = library->getBookCollectionFromId(u"C01");
    auto book = collection->getBook(u"GEN");
    ASSERT_TRUE(book);
    // A table of that name that holds no annotations' columns cannot be read.
    runSql(userDb(), "DROP TABLE IF EXISTS annotations; CREATE TABLE annotations (other TEXT)");
    LogLines log;
    // Three chapters fail in the same way, but only the first writes a line, and that line names
    // the chapter it was reading.
    for (int number = 1; number <= 3; ++number) {
        store.loadAnnotationsForChapter(collection, book, std::make_shared<rizezivor::Chapter>(0, number));
    }
    EXPECT_EQ(log.count("could not be read"), 1);
    EXPECT_TRUE(log.anyContains("C01|GEN.1"));

    // Read together, as a book is: each chapter keeps what it shows, and no further line.
    std::vector<std::shared_ptr<rizezivor::Chapter>> chapters;
    for (int number = 1; number <= 3; ++number) {
        chapters.push_back(std::make_shared<rizezivor::Chapter>(0, number));
        // Each chapter starts with one annotation, so a size of 1 afterwards shows that a failed
        // read left it untouched. When the table is merely absent, the chapters are emptied
        // instead.
        chapters.back()->getAnnotations()->add(made(AnnotationType::NOTE, "shown"));
    }
    store.loadAnnotationsForChapters(collection, book, chapters);
    for (const auto& chapter : chapters) EXPECT_EQ(chapter->getAnnotations()->size(), 1);
    // Still the one line from the single loads: reading chapters together shares the same "already
    // logged" state in the store.
    EXPECT_EQ(log.count("could not be read"), 1);
}

// ----- The list of one kind -----

class AnnotationStoreList : public AnnotationStore {
protected:
    void SetUp() override {
        AnnotationStore::SetUp();
        rizezivor::Annotations saved;
        // Returns the annotation so that a caller can still change it. The collection holds the
        // same object, so a change made before the save below is saved with it.
        auto add = [&](AnnotationType type, const char* text, const char* reference, int day, const char* color) {
            auto annotation = made(type, text, reference);
            annotation->setDateModified(kDay + std::chrono::days(day));
            if (color) annotation->setColor(String::fromUtf8(color));
            saved.add(annotation);
            return annotation;
        };
        // The highlights go in as exo, gen 2, gen 1, which matches none of the sorted orders
        // expected later: book gives gen 1, gen 2, exo; date gives exo, gen 1, gen 2 (days 3, 2,
        // 1); color gives gen 1, exo, gen 2 (1, 2, 3).
        add(AnnotationType::HIGHLIGHT, "exo", "C01|EXO.1.1", 3, "2");
        add(AnnotationType::HIGHLIGHT, "gen 2", "C01|GEN.2.4", 1, "3");
        add(AnnotationType::HIGHLIGHT, "gen 1", "C01|GEN.1.9", 2, "1");
        add(AnnotationType::NOTE, "late note", "C01|GEN.1.1", 9, nullptr);
        add(AnnotationType::NOTE, "early note", "C01|EXO.1.1", 0, nullptr);
        add(AnnotationType::BOOKMARK, "mark", "C01|GEN.1.1", 4, nullptr);
        // Chosen to come first in each sorted order if it slipped through: the earliest verse, the
        // newest date among the highlights and the lowest color.
        add(AnnotationType::HIGHLIGHT, "gone", "C01|GEN.1.1", 8, "0")->setDeleted(true);
        ASSERT_TRUE(manager.saveAnnotationsToDatabase(saved));
    }
    // Besides returning the texts, this replaces the store's current list. Tests also call it just
    // for that effect, before they edit, delete or look at the positions.
    std::vector<std::string> listed(const char16_t* filter, const char16_t* order) {
        rizezivor::AnnotationsDisplayWriter writer(library);
        auto list = store.loadAllAnnotationsByTypeSorted(writer, String(filter), String(order));
        std::vector<std::string> texts;
        for (const auto& annotation : *list) texts.push_back(annotation->getText().toUtf8());
        return texts;
    }
};

TEST_F(AnnotationStoreList, ABooksChaptersReadTogetherGetWhatEachReadAloneGetsAndLeaveTheDatabaseAsFound) {
    auto collection = library->getBookCollectionFromId(u"C01");
    auto book = collection->getBook(u"GEN");
    ASSERT_TRUE(book);
    auto chapters = [] {
        std::vector<std::shared_ptr<rizezivor::Chapter>> made;
        // Chapter 3 has no annotations, so a chapter with nothing to read is covered too. The
        // objects are new on each call, so the two ways of loading cannot share results.
        for (int number : {1, 2, 3, 10}) made.push_back(std::make_shared<rizezivor::Chapter>(0, number));
        return made;
    };
    auto texts = [](const std::vector<std::shared_ptr<rizezivor::Chapter>>& read) {
        std::vector<std::vector<std::string>> all;
        for (const auto& chapter : read) {
            std::vector<std::string> one;
            for (const auto& annotation : *chapter->getAnnotations()) one.push_back(annotation->getText().toUtf8());
            // The order within a chapter is not compared, only which annotations it received; the
            // chapters themselves stay in the order asked for.
            std::sort(one.begin(), one.end());
            all.push_back(one);
        }
        return all;
    };
    // Chapter 10's page begins with chapter 1's: neither takes the other's rows.
    rizezivor::Annotations ten;
    ten.add(made(AnnotationType::NOTE, "ten", "C01|GEN.10.2"));
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(ten));
    auto alone = chapters();
    for (const auto& chapter : alone) store.loadAnnotationsForChapter(collection, book, chapter);
    // Chapter 1 should hold gen 1, late note and mark, and chapter 2 gen 2. Without these checks
    // two empty results would count as equal and the comparison below would prove nothing.
    ASSERT_FALSE(texts(alone)[0].empty());
    ASSERT_FALSE(texts(alone)[1].empty());
    ASSERT_EQ(texts(alone)[3], std::vector<std::string>{"ten"});

    auto together = chapters();
    store.loadAnnotationsForChapters(collection, book, together);
    EXPECT_EQ(texts(together), texts(alone));
    EXPECT_FALSE(manager.isDbOpen()) << "the connection held for the run is closed after it";

    // A caller that holds the database open keeps it open through the run.
    ASSERT_TRUE(manager.openDb());
    store.loadAnnotationsForChapters(collection, book, chapters());
    EXPECT_TRUE(manager.isDbOpen());
    manager.closeDb();
    // A single close is enough, so the run left no further hold on the connection behind.
    EXPECT_FALSE(manager.isDbOpen());
}

TEST_F(AnnotationStoreList, EachKindInEachOrderWithoutDeletedOnes) {
    const struct Case {
        const char16_t* filter;
        const char16_t* order;
        std::vector<std::string> texts;  // empty order: compared as a set
    } cases[] = {
        {u"highlight", u"none", {"exo", "gen 1", "gen 2"}},
        {u"highlight", u"book", {"gen 1", "gen 2", "exo"}},
        {u"highlight", u"date-modified", {"exo", "gen 1", "gen 2"}},
        {u"highlight", u"color", {"gen 1", "exo", "gen 2"}},
        {u"note", u"book", {"late note", "early note"}},
        {u"note", u"date-modified", {"late note", "early note"}},
        {u"bookmark", u"color", {"mark"}},
    };
    // Each load sets the list before aside; releasing it frees that list, never the current one.
    std::vector<std::weak_ptr<rizezivor::Annotation>> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.filter).toUtf8() + " by " + String(c.order).toUtf8());
        std::vector<std::string> texts = listed(c.filter, c.order);
        // With "none" no order is promised, so the texts are sorted before they are compared.
        if (String(c.order) == u"none") std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, c.texts);
        for (const auto& annotation : before) EXPECT_FALSE(annotation.expired()) << "kept until released";
        store.releasePreviousList();
        for (const auto& annotation : before) EXPECT_TRUE(annotation.expired()) << "freed once released";
        before.clear();
        // Read after the release on purpose: the current list and its positions have to survive
        // it.
        const auto& positions = store.getSortedAnnotations();
        ASSERT_EQ(positions.size(), c.texts.size());
        int position = 0;
        for (const auto& [key, annotation] : positions) {
            // Keys run from 0 without gaps. This check has to stay ahead of the next line, which
            // advances the position.
            EXPECT_EQ(key, position);
            EXPECT_EQ(annotation, store.getListAnnotations()->get(position++));
            before.push_back(annotation);
        }
    }
}

// ----- Edit and delete by id -----

TEST_F(AnnotationStoreList, AnEditOrDeleteChangesOnlyWhatItFindsById) {
    rizezivor::Annotations everything;
    ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(everything, false));
    // Ids are looked up by text because the seeded annotations were saved without the test
    // choosing any. A text that no row has gives an empty id, so the names used in the cases must
    // match the seeded ones.
    auto idOf = [&](const char* text) {
        for (const auto& annotation : everything) {
            if (annotation->getText().toUtf8() == text) return annotation->getId();
        }
        return String();
    };
    // The copy carries an id and nothing else of the stored annotation. It is a note even when a
    // highlight is to be deleted, so the store has to find its target by id alone.
    auto copyWithId = [](const String& id) {
        auto copy = std::make_shared<Annotation>(AnnotationType::NOTE);
        copy->setId(id);
        return copy;
    };
    enum class Action { Edit, Delete };
    // The order matters: the cases that find nothing expect all three highlights still listed, so
    // they must stand before the one that deletes gen 2. Editing applies to live notes only, which
    // is why a highlight's id counts as not found there.
    const struct Case {
        const char* name;
        Action action;
        String id;
        ChangeResult result;
    } cases[] = {
        {"edit of an unknown id", Action::Edit, u"no-such-id", ChangeResult::NotFound},
        {"edit of a copy without id", Action::Edit, String(), ChangeResult::NotFound},
        {"edit of a highlight", Action::Edit, idOf("exo"), ChangeResult::NotFound},
        {"edit of a deleted one", Action::Edit, idOf("gone"), ChangeResult::NotFound},
        {"delete of an unknown id", Action::Delete, u"no-such-id", ChangeResult::NotFound},
        {"delete of a deleted one", Action::Delete, idOf("gone"), ChangeResult::NotFound},
        {"edit of a note", Action::Edit, idOf("early note"), ChangeResult::Changed},
        {"delete of a highlight", Action::Delete, idOf("gen 2"), ChangeResult::Changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the highlights as the current list. The early note is therefore
        // edited while it is not in that list, and the edit must still reach its row.
        listed(u"highlight", u"book");
        const auto before = allRows();
        const auto copy = copyWithId(c.id);
        const ChangeResult result = c.action == Action::Edit ? store.editNoteAnnotation(u"edited text", copy)
                                                              : store.deleteAnnotationFromList(copy);
        EXPECT_EQ(result, c.result);
        if (c.result == ChangeResult::NotFound) {
            EXPECT_EQ(allRows(), before) << "nothing changed";
            EXPECT_EQ(store.getListAnnotations()->size(), 3);
            continue;
        }
        const std::string id = c.id.toUtf8();
        if (c.action == Action::Edit) {
            EXPECT_NE(queryValue(userDb(), "SELECT details FROM annotations WHERE id = '" + id + "'").find("edited text"),
                      std::string::npos);
            EXPECT_NE(queryValue(userDb(), "SELECT date FROM annotations WHERE id = '" + id + "'"),
                      "2024-05-01T00:00:00.000")
                << "dated now";
        } else {
            EXPECT_EQ(queryValue(userDb(), "SELECT deleted FROM annotations WHERE id = '" + id + "'"), "1")
                << "marked, so that the deletion reaches other devices";
        }
        // An edit rewrites the row it found and a delete only marks it, so the number of rows,
        // deleted ones included, stays the same.
        EXPECT_EQ(allRows().size(), before.size());
    }
    EXPECT_EQ(listed(u"highlight", u"book"), (std::vector<std::string>{"gen 1", "exo"}));
    // The edited note keeps its reference in EXO and so its place after the GEN note, though it
    // now has the newest date.
    EXPECT_EQ(listed(u"note", u"book"), (std::vector<std::string>{"late note", "edited text"}));
}

// ----- Export -----

TEST_F(AnnotationStoreList, TheExportIsAPrivateFileWrittenWholeAndNeverIntoTheAnnotationsFolder) {
    rizezivor::AnnotationsDisplayWriter writer(library);
    // The export writes the store's current list, so one has to be loaded first.
    store.loadAllAnnotationsByTypeSorted(writer, u"note", u"book");
    const fs::path target = folder / "shared";
    fs::create_directories(target);
    // A longer file of the same name from before, readable by all.
    dbtest::writeFile(target / "annotations.txt", std::string(10000, 'x'));
    // Wider rights than the export may have. The result must end up as 0600 and not take over the
    // mode of the file it replaces.
    fs::permissions(target / "annotations.txt", fs::perms(0644));

    const auto written = store.exportAnnotationList(writer, target);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, target / "annotations.txt");
    const std::string text = wholeFile(*written);
    EXPECT_EQ(text, store.getAnnotationStringList(writer).toUtf8());
    EXPECT_NE(text.find("late note"), std::string::npos);
    // The old file was nothing but this letter, and it was longer than the export. The test
    // depends on the exported notes not containing a lowercase x themselves.
    EXPECT_EQ(text.find('x'), std::string::npos) << "replaced whole";
    struct stat info {};
    ASSERT_EQ(stat(written->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(namesIn(target), std::set<std::string>{"annotations.txt"}) << "no temporary file left";

    fs::create_directory_symlink(annotationsFolder(), folder / "link");
    // All of these are the annotations folder under another spelling: with a dot, with a trailing
    // separator, through a subfolder and back, and through a symbolic link. Comparing the path
    // texts alone would catch only the first.
    for (const fs::path& inside : {annotationsFolder(), annotationsFolder() / ".", annotationsFolder() / "" ,
                                   annotationsFolder() / "unreadable" / "..", folder / "link"}) {
        SCOPED_TRACE(inside.string());
        EXPECT_FALSE(store.exportAnnotationList(writer, inside).has_value());
        EXPECT_FALSE(fs::exists(annotationsFolder() / "annotations.txt"));
    }
}

}  // namespace
