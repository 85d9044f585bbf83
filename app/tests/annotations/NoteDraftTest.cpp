// The kept draft of a note being written: what it holds comes back whole from its file, a file
// that holds no draft is moved aside (never deleted) and gives none, and a new note's draft fits
// only the chapter it was written for.

#include "../support/TempDataHome.h"

#include "annotations/NoteDraft.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using app::NoteDraft;
using common::String;

class NoteDraftTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return home.path / "NoteDraft.json"; }
    void writeFile(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }

    TempDataHome home;
};

TEST_F(NoteDraftTest, ADraftComesBackWholeFromItsFile) {
    NoteDraft added;
    added.text = String(u"Line one\n\"quoted\" \\ back, «día», 🌿 and \u2028 a separator");
    added.reference = u"C01|GEN.1.3";
    added.verses = {u"3", u"4"};
    NoteDraft changed;
    changed.newNote = false;
    changed.text = String(std::u16string(100000, u'x'));
    changed.reference = u"C01|JHN.3.16";
    changed.annotationId = u"note-17";
    changed.storedText = u"";
    for (const NoteDraft& draft : {added, changed}) {
        ASSERT_TRUE(draft.write(file()));
        auto read = NoteDraft::read(file());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->newNote, draft.newNote);
        EXPECT_EQ(read->text, draft.text);
        EXPECT_EQ(read->reference, draft.reference);
        EXPECT_EQ(read->verses, draft.verses);
        EXPECT_EQ(read->annotationId, draft.annotationId);
        EXPECT_EQ(read->storedText, draft.storedText);
        EXPECT_EQ(std::filesystem::status(file()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << "the reader's text is for the reader alone";
    }
    NoteDraft::remove(file());
    EXPECT_FALSE(NoteDraft::read(file())) << "a removed draft";
    NoteDraft::remove(file());
}

TEST_F(NoteDraftTest, AFileThatHoldsNoDraftIsMovedAsideAndGivesNone) {
    const struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "Peace be"},
        {"cut short", R"({"kind": "new", "text": "Peace)"},
        {"no kind", R"({"text": "a", "reference": "C01|GEN.1.1", "verses": ["1"]})"},
        {"another kind", R"({"kind": "old", "text": "a", "reference": "C01|GEN.1.1", "verses": ["1"]})"},
        {"no text", R"({"kind": "new", "reference": "C01|GEN.1.1", "verses": ["1"]})"},
        {"a new note of no verse", R"({"kind": "new", "text": "a", "reference": "C01|GEN.1.1", "verses": []})"},
        {"a change of no note", R"({"kind": "edit", "text": "a", "reference": "C01|GEN.1.1", "verses": []})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.bytes);
        EXPECT_FALSE(NoteDraft::read(file()));
        EXPECT_FALSE(std::filesystem::exists(file()));
        std::ifstream aside(file().string() + ".damaged", std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, c.bytes) << "the damaged file is kept as it was";
        std::filesystem::remove(file().string() + ".damaged");
    }
}

TEST_F(NoteDraftTest, ANewNotesDraftFitsOnlyTheChapterItWasWrittenFor) {
    NoteDraft added;
    added.reference = u"C01|GEN.1.3";
    added.verses = {u"3"};
    EXPECT_TRUE(added.fitsChapter(u"C01", u"GEN", 1));
    EXPECT_FALSE(added.fitsChapter(u"C01", u"GEN", 2));
    EXPECT_FALSE(added.fitsChapter(u"C01", u"EXO", 1));
    EXPECT_FALSE(added.fitsChapter(u"C02", u"GEN", 1));
    NoteDraft changed = added;
    changed.newNote = false;
    EXPECT_TRUE(changed.fitsChapter(u"C02", u"EXO", 9)) << "a change finds its note by its id, wherever the page is";
}

}  // namespace
