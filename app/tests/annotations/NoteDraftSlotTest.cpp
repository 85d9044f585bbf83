// The places note drafts are kept in when two programs run over one data folder: each editor's
// draft has a place of its own, so that two programs typing at once keep both; a draft whose
// program still runs is neither given back nor written over by another, and comes back once that
// program has ended, by a kill too.

#include "../support/TempDataHome.h"

#include "annotations/NoteDraft.h"
#include "annotations/NoteDraftSlot.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using app::NoteDraft;
using app::NoteDraftSlot;
using common::String;

class NoteDraftSlotTest : public ::testing::Test {
protected:
    static NoteDraft draftOf(const std::string& text) {
        NoteDraft draft;
        draft.text = String::fromUtf8(text);
        draft.reference = u"C01|GEN.1.2";
        draft.verses = {u"2"};
        draft.account = u"";
        return draft;
    }
    /// The texts of every draft no running program holds, lowest place first.
    std::vector<std::string> keptTexts() const {
        std::vector<std::string> texts;
        NoteDraftSlot::takeKept(home.path, [&texts](const NoteDraft& draft) {
            texts.push_back(draft.text.toUtf8());
            return false;
        });
        return texts;
    }

    TempDataHome home;
};

// Two programs type a note at once, each keeping its draft as it is typed: neither draft is
// written over by the other's, and both come back once both have ended.
TEST_F(NoteDraftSlotTest, TwoProcessesTypingAtOnceKeepBothDrafts) {
    constexpr int Keys = 40;
    const auto type = [this](const std::string& who) {
        auto slot = NoteDraftSlot::takeFree(home.path);
        if (!slot) return false;
        std::string text = who;
        for (int key = 0; key < Keys; ++key) {
            text.append(1, char('a' + key % 26));
            if (!draftOf(text).write(slot->file())) return false;
        }
        return true;
    };
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go = 0;
        // Both start typing together.
        ::_exit(::read(ready[0], &go, 1) == 1 && type("child ") ? 0 : 1);
    }
    ASSERT_EQ(::write(ready[1], "g", 1), 1);
    const bool typed = type("parent ");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto texts = keptTexts();
    std::sort(texts.begin(), texts.end());
    ASSERT_EQ(texts.size(), 2u) << "a draft was written over by the other program's";
    EXPECT_EQ(texts[0].size(), std::string("child ").size() + Keys);
    EXPECT_EQ(texts[0].rfind("child ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("parent ", 0), 0u) << texts[1];
}

// A program types a note and stays: another start neither gives its draft back nor writes its
// own over it, and its editor's end (a save or a discard) removes only its own draft. Once the
// first program is killed, its draft comes back, and a new editor keeps clear of it.
TEST_F(NoteDraftSlotTest, ADraftARunningProgramHoldsComesBackOnlyOnceThatProgramHasEnded) {
    int kept[2];
    ASSERT_EQ(::pipe(kept), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto slot = NoteDraftSlot::takeFree(home.path);
        const bool written = slot && draftOf("typed in the first program").write(slot->file());
        if (::write(kept[1], written ? "y" : "n", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char written = 0;
    ASSERT_EQ(::read(kept[0], &written, 1), 1);
    ::close(kept[0]);
    ::close(kept[1]);
    ASSERT_EQ(written, 'y');

    EXPECT_EQ(keptTexts(), std::vector<std::string>{}) << "a running program's draft was given back";
    {
        auto second = NoteDraftSlot::takeFree(home.path);
        ASSERT_TRUE(second);
        ASSERT_TRUE(draftOf("typed in the second program").write(second->file()));
        NoteDraft::remove(second->file());  // its editor saved
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(keptTexts(), std::vector<std::string>{"typed in the first program"}) << "lost with its program";

    auto next = NoteDraftSlot::takeFree(home.path);
    ASSERT_TRUE(next);
    ASSERT_TRUE(draftOf("typed after the kill").write(next->file()));
    next.reset();
    EXPECT_EQ(keptTexts(), (std::vector<std::string>{"typed in the first program", "typed after the kill"}));
    auto given = NoteDraftSlot::takeKept(home.path);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->draft.text, u"typed in the first program");
    EXPECT_EQ(keptTexts(), std::vector<std::string>{"typed after the kill"}) << "a draft given back is held by its editor";
}

}  // namespace
