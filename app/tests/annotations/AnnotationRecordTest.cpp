// The remote record form: whole records written, and records read checked before anything of
// them is stored.

#include "../support/ScopedTimeZone.h"

#include "annotations/AnnotationRecord.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using common::String;
using platform::Value;
using platform::ValueDictionary;
using namespace std::chrono_literals;

// 03:30 in Berlin, after the hour that the change to winter time repeats.
const common::Date kDate{std::chrono::sys_days{std::chrono::year{2024} / 10 / 27} + 2h + 30min};

// Gives written fields the shape that `fromRemote` takes, each text wrapped in a `Value` under its
// own key, so that a test can write a record and read it back with no service in between.
ValueDictionary asRead(const app::RemoteDBDelegate::Fields& fields) {
    ValueDictionary record;
    for (const auto& [key, value] : fields) record.emplace(key, Value(value));
    return record;
}

// A record that passes each check. Tests overwrite or add one key in a fresh copy, so whatever
// then changes in the result comes from that key. It has no title, colour, deleted flag or upload
// instant, which shows that a record may lack them.
ValueDictionary goodRecord() {
    return {{u"id", Value(u"abc-1")}, {u"type", Value(u"N")}, {u"text", Value(u"a note")},
            {u"date", Value(u"2024-10-27 02:30:00")}, {u"ref", Value(u"C01|JHN.3.16")},
            {u"syncDate", Value(u"2024-10-27 02:31:00")}};
}

// Writes a note with `toRecord`, passes it through `asRead` and compares what `fromRemote` makes
// of it with the note. The upload time is five seconds after the edit, so a mix-up of the two
// dates would show.
TEST(AnnotationRecordTest, AWholeRecordReadsBackAsTheAnnotation) {
    // The date texts are written in the local zone, so the zone must be set before `toRecord` runs
    // for the expected texts to hold on every machine.
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    rizezivor::Annotation note(rizezivor::AnnotationType::NOTE);
    note.setId(u"n-1");
    note.setText(u"He said \"see\" <b>");
    note.setReference(std::make_shared<rizezivor::Reference>(String(u"C01|JHN.3.16")));
    note.setSectionId(u"v16");
    note.setDateModified(kDate);
    note.setDeleted(true);
    const auto fields = app::AnnotationRecord::toRecord(note, kDate + 5s);
    // Every key, so that a merging and a replacing service keep the same record.
    EXPECT_EQ(fields.size(), 13u);
    // The note was never given a title: the key is written all the same, with an empty text, and
    // further down that empty text reads back as no title.
    EXPECT_EQ(fields.at(u"title"), String(u""));
    EXPECT_EQ(fields.at(u"replacedEdit"), String(u"")) << "blank in an ordinary record";
    EXPECT_EQ(fields.at(u"baseInstant"), String(u"")) << "blank when no copy was read";
    // `kDate` is 02:30:00 in UTC and Berlin is one hour ahead after the change, so five seconds
    // later reads 03:30:05.
    EXPECT_EQ(fields.at(u"syncDate"), String(u"2024-10-27 03:30:05"));
    String problem;
    auto read = app::AnnotationRecord::fromRemote(Value(asRead(fields)), problem);
    // The result must be tested before it is dereferenced, as a refused record gives none;
    // `problem` then holds the reason.
    ASSERT_TRUE(read) << problem.toUtf8();
    EXPECT_EQ(read->annotation->getId(), String(u"n-1"));
    EXPECT_EQ(read->annotation->getText(), note.getText());
    EXPECT_EQ(read->annotation->getReference()->getUsfmReferenceString(), String(u"C01|JHN.3.16"));
    EXPECT_EQ(read->annotation->getDateModified(), note.getDateModified());
    EXPECT_TRUE(read->annotation->isDeleted());
    EXPECT_FALSE(read->annotation->hasTitle());
    EXPECT_EQ(read->syncDate, kDate + 5s);

    // The flag is checked both ways, since a reader that took the mere presence of the key for a
    // deletion would pass the first half.
    note.setDeleted(false);
    read = app::AnnotationRecord::fromRemote(Value(asRead(app::AnnotationRecord::toRecord(note, kDate))), problem);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->annotation->isDeleted());
}

// A copy kept over another device's copy carries that copy's date text as it came; every record
// carries the instant of its upload, in UTC whatever the zone, and that of the copy it replaced as
// read; a record of a reader without the fields, or with them blank, has none of them.
TEST(AnnotationRecordTest, TheReplacedCopysDateAndTheUploadsInstantReadBack) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    rizezivor::Annotation note(rizezivor::AnnotationType::NOTE);
    note.setId(u"n-1");
    note.setText(u"kept");
    note.setDateModified(kDate);
    String problem;
    // The replaced copy's date goes in as text and comes out unchanged, never converted between
    // zones, while the last argument is an instant: one minute before 02:30:00 is written as
    // 02:29:00 UTC.
    auto marked = app::AnnotationRecord::toRecord(note, kDate + 5s, u"2024-10-26 21:29:00", kDate - 1min);
    EXPECT_EQ(marked.at(u"replacedEdit"), String(u"2024-10-26 21:29:00")) << "as the other copy's record wrote it";
    EXPECT_EQ(marked.at(u"syncInstant"), String(u"2024-10-27T02:30:05.000Z"));
    EXPECT_EQ(marked.at(u"baseInstant"), String(u"2024-10-27T02:29:00.000Z"));
    auto read = app::AnnotationRecord::fromRemote(Value(asRead(marked)), problem);
    ASSERT_TRUE(read) << problem.toUtf8();
    EXPECT_EQ(read->replacedEdit, String(u"2024-10-26 21:29:00"));
    EXPECT_EQ(read->syncInstant, kDate + 5s);
    EXPECT_EQ(read->baseInstant, kDate - 1min);
    // The date is also kept as the text that the record held, beside the parsed date, because the
    // merge compares and passes on such texts as they are.
    EXPECT_EQ(read->dateText, String(u"2024-10-27 03:30:00"));
    {
        // The same record is read in another zone. The text 03:30:05 means 07:30:05 UTC in New
        // York, still on summer time that day, five hours off the true upload, whereas the instant
        // names its own zone.
        testsupport::ScopedTimeZone newYork("America/New_York");
        read = app::AnnotationRecord::fromRemote(Value(asRead(marked)), problem);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->syncInstant, kDate + 5s) << "an instant, read the same in every zone";
        EXPECT_NE(read->syncDate, kDate + 5s) << "unlike the zone's text";
    }
    // Without the two optional arguments their fields are still written, but blank.
    auto plain = asRead(app::AnnotationRecord::toRecord(note, kDate + 5s));
    read = app::AnnotationRecord::fromRemote(Value(plain), problem);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->replacedEdit.isEmpty());
    EXPECT_FALSE(read->baseInstant);
    // Now the keys are gone altogether, as in a record from a reader without them. Blank and
    // missing must read alike. The upload instant is absent only here, since `toRecord` fills it
    // in each time.
    plain.erase(u"replacedEdit");
    plain.erase(u"syncInstant");
    plain.erase(u"baseInstant");
    read = app::AnnotationRecord::fromRemote(Value(plain), problem);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->replacedEdit.isEmpty());
    EXPECT_FALSE(read->syncInstant);
    EXPECT_FALSE(read->baseInstant);
}

// A date text longer than any date form is never parsed (the parser takes time growing with the
// square of its length): the record reads as undated, its upload times as unreadable.
TEST(AnnotationRecordTest, ADateTextLongerThanAnyDateFormIsUnreadableWithoutBeingParsed) {
    // Long enough for a parse to be noticed: time growing with the square of 480,000 characters
    // means some 230 billion steps, so the test would seem to hang. The case padded with blanks
    // starts with a valid date and must still read as undated.
    const String digits(std::u16string(480000, u'2'));
    const struct {
        const char16_t* key;
        String text;
    } cases[] = {
        {u"date", digits + u"-10-27 02:30:00"},
        {u"date", String(u"2024-10-27 02:30:00") + String(std::u16string(100000, u' '))},
        {u"syncDate", digits + u"-10-27 02:31:00"},
        {u"syncInstant", digits + u"-10-27T02:31:00.000Z"},
        {u"replacedEdit", digits + u"-10-27 02:29:00"},
        {u"baseInstant", digits + u"-10-27T02:29:00.000Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.key).toUtf8() + " of " + std::to_string(c.text.length()) + " characters");
        ValueDictionary record = goodRecord();
        // `emplace` would leave the good date in place, because `goodRecord` already has that key;
        // this call replaces it, and adds the keys that are not there.
        record.insert_or_assign(String(c.key), Value(c.text));
        String problem;
        auto read = app::AnnotationRecord::fromRemote(Value(record), problem);
        ASSERT_TRUE(read) << problem.toUtf8();
        const String key(c.key);
        // Each line applies to one key only and passes for the others: with "syncDate" the first
        // holds because the key differs, and the second requires that no upload date was read.
        EXPECT_TRUE(key != String(u"date") || !read->annotation->hasDateModified());
        EXPECT_TRUE(key != String(u"syncDate") || !read->syncDate);
        EXPECT_TRUE(key != String(u"syncInstant") || !read->syncInstant);
        EXPECT_TRUE(key != String(u"replacedEdit") || read->replacedEdit.isEmpty());
        EXPECT_TRUE(key != String(u"baseInstant") || !read->baseInstant);
    }
}

// One bad value in an otherwise good record must refuse the whole record, with a reason. An id
// that is not text is refused here, whereas a text field of another kind merely counts as absent.
// Likewise a reference without a book is refused, but an empty one means no reference.
TEST(AnnotationRecordTest, RecordsThatFailACheckAreDroppedWhole) {
    struct Case {
        const char* name;
        const char16_t* key;
        Value value;
    };
    const std::vector<Case> bad = {
        {"id with a slash", u"id", Value(u"../x")},
        {"id too long", u"id", Value(String(std::u16string(65, u'a')))},
        {"id not text", u"id", Value(std::int64_t{7})},
        {"unknown type", u"type", Value(u"Z")},
        {"colour breaking out", u"color", Value(u"red\" onclick=\"x")},
        {"text too long", u"text", Value(String(std::u16string(65537, u'x')))},
        {"reference without book", u"ref", Value(u"...")},
        // The fuzzer's input: 252 characters read, 261 as the reference writes itself back.
        {"reference longer than the bound once written", u"ref",
         Value(String(u"'=_0000 0000000800000000 000,00000000,000000,000000000,00000000,00000000000,0000000000000,"
                      u"00000000,00000000000,0000000000000,00000000,000000,00000,000000,00000000000,000000,"
                      u"0000000000000000000,00000,00000000,00000000,000000,0000000000000000000000,0") +
               String(std::u16string(4, u'\0')))},
    };
    for (const Case& c : bad) {
        ValueDictionary record = goodRecord();
        record.insert_or_assign(String(c.key), c.value);
        // Declared anew for each case, so that a reason left by an earlier one can't satisfy the
        // check below.
        String problem;
        EXPECT_FALSE(app::AnnotationRecord::fromRemote(Value(record), problem)) << c.name;
        EXPECT_FALSE(problem.isEmpty()) << c.name;
    }
    String problem;
    EXPECT_FALSE(app::AnnotationRecord::fromRemote(Value(u"not a map"), problem));
}

// The record writes an absent text as an empty one: read back, it is absent again, and a text
// of blanks is kept as it is. The first case is the fuzzer's input "q\x1f0" (id "q", type "0").
TEST(AnnotationRecordTest, TextsComeBackAsWrittenThroughARecord) {
    const struct Case {
        const char* name;
        std::optional<String> text;
    } cases[] = {
        {"no text", std::nullopt},
        {"an empty text", String(u"")},
        {"blanks only", String(u"  \t ")},
        {"a text", String(u"in the beginning")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueDictionary record{{u"id", Value(u"q")}, {u"type", Value(u"0")}};
        // With no text both keys stay out of the record, which is a different input from the empty
        // text of the second case.
        if (c.text) {
            record.insert_or_assign(u"text", Value(*c.text));
            record.insert_or_assign(u"title", Value(*c.text));
        }
        String problem;
        auto read = app::AnnotationRecord::fromRemote(Value(record), problem);
        ASSERT_TRUE(read) << problem.toUtf8();
        // Reads, writes and reads again: the second reading must equal the first. The record has
        // no date either, so this also writes an undated annotation.
        auto back = app::AnnotationRecord::fromRemote(Value(asRead(app::AnnotationRecord::toRecord(*read->annotation, kDate))),
                                                      problem);
        ASSERT_TRUE(back) << problem.toUtf8();
        EXPECT_EQ(back->annotation->getText(), read->annotation->getText());
        EXPECT_EQ(back->annotation->getTitle(), read->annotation->getTitle());
        // Null must come back exactly for the missing and the empty text. The blanks are not
        // empty, so a reader that trimmed them would fail here.
        EXPECT_EQ(back->annotation->getText().isNull(), !c.text || c.text->isEmpty());
    }
}

// The opposite of a refusal: these faults cost only the field they are in, and the record is still
// accepted.
TEST(AnnotationRecordTest, ValuesOfOtherKindsAreAbsentAndUnreadableDatesLeaveNoDate) {
    testsupport::ScopedTimeZone newYork("America/New_York");
    ValueDictionary record = goodRecord();
    record.insert_or_assign(u"text", Value(std::int64_t{5}));
    record.insert_or_assign(u"date", Value(u"yesterday"));
    // The shape is right but month 13, day 45 and hour 99 don't exist; the value must give no date
    // and not roll over into a later one.
    record.insert_or_assign(u"syncDate", Value(u"2024-13-45 99:00:00"));
    // Capitals count as well: the flag's text is read regardless of case.
    record.insert_or_assign(u"deleted", Value(u"TRUE"));
    record.insert_or_assign(u"ref", Value(u""));
    String problem;
    auto read = app::AnnotationRecord::fromRemote(Value(record), problem);
    ASSERT_TRUE(read) << problem.toUtf8();
    EXPECT_FALSE(read->annotation->hasText());
    EXPECT_FALSE(read->annotation->hasDateModified());
    EXPECT_FALSE(read->syncDate.has_value());
    EXPECT_TRUE(read->annotation->isDeleted());
    EXPECT_FALSE(read->annotation->hasReference());
}

}  // namespace

