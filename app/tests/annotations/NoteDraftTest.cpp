// The kept draft of a note being written: what it holds comes back whole from its file, a file
// that holds no draft is moved aside (never deleted) and gives none, and a new note's draft fits
// only the chapter it was written for.

#include "../support/TempDataHome.h"

#include "annotations/NoteDraft.h"
#include "annotations/NoteDraftQuestion.h"
#include "platform/ui/AlertController.h"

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
    changed.account = u"reader@example.org";
    changed.publication = u"org.example.web.sample";
    NoteDraft signedOut = added;
    signedOut.account = u"";
    for (const NoteDraft& draft : {added, changed, signedOut}) {
        ASSERT_TRUE(draft.write(file()));
        auto read = NoteDraft::read(file());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->newNote, draft.newNote);
        EXPECT_EQ(read->text, draft.text);
        EXPECT_EQ(read->reference, draft.reference);
        EXPECT_EQ(read->verses, draft.verses);
        EXPECT_EQ(read->annotationId, draft.annotationId);
        EXPECT_EQ(read->storedText, draft.storedText);
        EXPECT_EQ(read->account, draft.account);
        EXPECT_EQ(read->publication, draft.publication);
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

// A draft typed under one account was saved into another's with no question. It is the account's
// now to save when typed under it or signed out; another account's, or one of an earlier version
// that did not record its account (not known), is asked about first, as another account's
// annotations are, and Add alone gives it back.
TEST_F(NoteDraftTest, ADraftBelongsToTheAccountItWasTypedUnder) {
    // A draft of an earlier version: no account in its file.
    writeFile(R"({"kind":"new","text":"old","reference":"C01|GEN.1.1","verses":["1"]})");
    auto old = NoteDraft::read(file());
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->account) << "an earlier version's draft is of an account not known";
    const struct Case {
        std::optional<String> typedUnder;
        const char16_t* now;
        bool belongs;
    } cases[] = {
        {String(u"a@example.org"), u"a@example.org", true},  {String(u""), u"b@example.org", true},
        {String(u""), u"", true},                            {String(u"a@example.org"), u"b@example.org", false},
        {String(u"a@example.org"), u"", false},              {std::nullopt, u"b@example.org", false},
        {std::nullopt, u"", false},
    };
    for (const Case& c : cases) {
        NoteDraft draft = *old;
        draft.account = c.typedUnder;
        EXPECT_EQ(draft.belongsTo(String(c.now)), c.belongs)
            << (c.typedUnder ? c.typedUnder->toUtf8() : std::string("not known")) << " under " << String(c.now).toUtf8();
    }
    // Signed out, another account's draft waits for an account without a question; one not known is asked.
    NoteDraft others = *old;
    others.account = u"a@example.org";
    EXPECT_TRUE(app::NoteDraftQuestion::waitsForAnAccount(others, u""));
    EXPECT_FALSE(app::NoteDraftQuestion::waitsForAnAccount(others, u"b@example.org"));
    EXPECT_FALSE(app::NoteDraftQuestion::waitsForAnAccount(*old, u""));
    NoteDraft other = *old;
    other.account = u"a@example.org";
    other.text = String(std::u16string(59, u'x')) + u"🌿 and more";
    int added = 0;
    auto alert = app::NoteDraftQuestion::alert(other, u"b@example.org", [&added] { ++added; });
    ASSERT_EQ(alert->actions.size(), 2u);
    const std::string message = alert->message.toUtf8();
    EXPECT_NE(message.find("another account"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string(59, 'x') + "…"), std::string::npos) << "its first words, no half character: " << message;
    EXPECT_NE(message.find("Add it to this account?"), std::string::npos) << message;
    EXPECT_EQ(alert->actions[0].style, platform::AlertController::ActionStyle::Cancel) << "Escape keeps it apart";
    alert->actions[0].handler();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(alert->actions[1].style, platform::AlertController::ActionStyle::Default);
    alert->actions[1].handler();
    EXPECT_EQ(added, 1);
    EXPECT_NE(app::NoteDraftQuestion::message(*old, u"").toUtf8().find("earlier version"), std::string::npos);
}

}  // namespace
