// The merge of a synchronisation as a pure function: which copy of each annotation wins, what
// an undated copy does, and the watermark the records give.

#include "annotations/AnnotationMerge.h"

#include "rizezivor/annotations/Annotation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using common::String;
using namespace std::chrono_literals;

const common::Date kBase{std::chrono::sys_days{std::chrono::year{2024} / 3 / 30} + 12h};

std::shared_ptr<rizezivor::Annotation> note(const char* id, std::optional<common::Date> date, const char* text = "") {
    auto annotation = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
    annotation->setId(String::fromUtf8(id));
    annotation->setDateModified(date);
    annotation->setText(String::fromUtf8(text));
    return annotation;
}

std::vector<std::string> ids(const rizezivor::Annotations& list) {
    std::vector<std::string> result;
    for (const auto& annotation : list) result.push_back(annotation->getId().toUtf8() + ":" + annotation->getText().toUtf8());
    return result;
}

struct Case {
    const char* name;
    std::optional<common::Date> local;   // none: no local copy (kBase - 1h marks "undated")
    std::optional<common::Date> remote;
    bool localUndated, remoteUndated;
    std::vector<std::string> saved, uploaded;
};

TEST(AnnotationMergeTest, TheStrictlyLaterDatedCopyWinsAndAnUndatedCopyNever) {
    const std::vector<Case> cases = {
        {"equal dates", kBase, kBase, false, false, {}, {}},
        {"equal to the second", kBase + 200ms, kBase + 900ms, false, false, {}, {}},
        {"local one second later", kBase + 1s, kBase, false, false, {}, {"a:local"}},
        {"remote one second later", kBase, kBase + 1s, false, false, {"a:remote"}, {}},
        {"only local", kBase, std::nullopt, false, false, {}, {"a:local"}},
        {"only remote", std::nullopt, kBase, false, false, {"a:remote"}, {}},
        {"remote undated", kBase, kBase, false, true, {}, {"a:local"}},
        {"local undated", kBase, kBase, true, false, {"a:remote"}, {}},
        {"both undated", kBase, kBase, true, true, {}, {}},
        {"undated remote alone", std::nullopt, kBase, false, true, {}, {}},
    };
    for (const Case& c : cases) {
        rizezivor::Annotations local;
        if (c.local) local.add(note("a", c.localUndated ? std::nullopt : c.local, "local"));
        std::vector<app::RemoteAnnotation> remote;
        if (c.remote) remote.push_back({note("a", c.remoteUndated ? std::nullopt : c.remote, "remote"), std::nullopt});
        const auto result = app::AnnotationMerge::merge(local, remote);
        EXPECT_EQ(ids(result.toSave), c.saved) << c.name;
        EXPECT_EQ(ids(result.toUpload), c.uploaded) << c.name;
    }
}

TEST(AnnotationMergeTest, OfSeveralRecordsOfOneIdTheLatestCountsAndTheWatermarkIsTheNewestReadableSyncDate) {
    rizezivor::Annotations local;
    local.add(note("a", kBase + 5s, "local"));
    std::vector<app::RemoteAnnotation> remote = {
        {note("a", kBase + 9s, "newest"), kBase + 1h},
        {note("a", kBase + 2s, "older"), kBase + 3h},
        {note("b", kBase, "other"), std::nullopt},  // an unreadable syncDate moves nothing
    };
    const auto result = app::AnnotationMerge::merge(local, remote);
    EXPECT_EQ(ids(result.toSave), (std::vector<std::string>{"a:newest", "b:other"}));
    EXPECT_TRUE(result.toUpload.isEmpty());
    ASSERT_TRUE(result.watermark.has_value());
    EXPECT_EQ(*result.watermark, kBase + 3h);
}

TEST(AnnotationMergeTest, AFirstSynchronisationOfManyRecordsKeepsEveryWinner) {
    rizezivor::Annotations local;
    std::vector<app::RemoteAnnotation> remote;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = "n" + std::to_string(i);
        local.add(note(id.c_str(), kBase + std::chrono::seconds(i % 2), "local"));
        remote.push_back({note(id.c_str(), kBase + std::chrono::seconds(1 - i % 2), "remote"), kBase});
    }
    const auto result = app::AnnotationMerge::merge(local, remote);
    EXPECT_EQ(result.toSave.size(), 1000);
    EXPECT_EQ(result.toUpload.size(), 1000);
}

/// A record of another device: its copy, the instant of its upload (none: a reader that writes
/// none) and the date text of the copy it was kept over.
app::RemoteAnnotation uploaded(std::shared_ptr<rizezivor::Annotation> copy, std::optional<common::Date> instant,
                               const char* replacedEdit = "") {
    app::RemoteAnnotation record{copy, kBase};
    record.syncInstant = instant;
    record.replacedEdit = String::fromUtf8(replacedEdit);
    record.dateText = copy->getDateAsString();
    return record;
}

std::vector<std::string> marksOf(const app::AnnotationMergeResult& result) {
    std::vector<std::string> marks;
    for (const auto& mark : result.marks) {
        marks.push_back(mark.copy->getText().toUtf8() + (mark.sentBack ? " back over " : " over ") +
                        mark.replacedEdit.toUtf8());
    }
    return marks;
}

// The later change of a note wins whichever side made it. When this device changed it since its
// last synchronisation and another device's differing copy went up since then too (by the instant
// of its upload, whatever its date text reads in this zone), both are told: the copy kept is
// reported, and the upload that keeps it names the other copy's date for that copy's device.
TEST(AnnotationMergeTest, ANoteChangedOnBothSidesSinceTheLastRunIsReportedAndItsUploadMarked) {
    const common::Date lastRun = kBase + 1h;
    auto dateText = [](common::Date date) { return note("x", date)->getDateAsString().toUtf8(); };
    const struct {
        const char* name;
        common::Date local, remote;
        std::optional<common::Date> uploadedAt;  // none: a record of an older reader
        const char* remoteText;
        bool remoteDeleted;
        std::vector<std::string> kept, dropped, marks;
    } cases[] = {
        {"local later", kBase + 3h, kBase + 2h, kBase + 2h, "theirs", false, {"a:mine"}, {},
         {"mine over " + dateText(kBase + 2h)}},
        {"remote later", kBase + 2h, kBase + 3h, kBase + 3h, "theirs", false, {}, {"a:mine"},
         {"theirs back over " + dateText(kBase + 2h)}},
        {"equal dates keep this side's own, sent marked for the other", kBase + 2h, kBase + 2h, kBase + 2h, "theirs",
         false, {"a:mine"}, {}, {"mine over " + dateText(kBase + 2h)}},
        {"remote deleted later", kBase + 2h, kBase + 3h, kBase + 3h, "mine", true, {}, {"a:mine"},
         {"mine back over " + dateText(kBase + 2h)}},
        {"uploaded after the last run from a zone whose text reads before it", kBase + 3h, kBase + 30min,
         kBase + 2h, "theirs", false, {"a:mine"}, {}, {"mine over " + dateText(kBase + 30min)}},
        {"uploaded before the last run from a zone whose text reads after it", kBase + 3h, kBase + 2h,
         kBase + 30min, "theirs", false, {}, {}, {}},
        {"an older reader's record dated after the last run", kBase + 3h, kBase + 2h, std::nullopt, "theirs", false,
         {"a:mine"}, {}, {"mine over " + dateText(kBase + 2h)}},
        {"an older reader's record dated before the last run", kBase + 3h, kBase + 30min, std::nullopt, "theirs",
         false, {}, {}, {}},
        {"local copy older than the last run", kBase + 30min, kBase + 2h, kBase + 2h, "theirs", false, {}, {}, {}},
        {"the same text", kBase + 3h, kBase + 2h, kBase + 2h, "mine", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(note("a", c.local, "mine"));
        auto theirs = note("a", c.remote, c.remoteText);
        theirs->setDeleted(c.remoteDeleted);
        app::AnnotationMergeMemory memory;
        memory.lastRun = lastRun;
        const auto result = app::AnnotationMerge::merge(local, {uploaded(theirs, c.uploadedAt)}, memory);
        EXPECT_EQ(ids(result.keptHere), c.kept);
        EXPECT_EQ(ids(result.droppedHere), c.dropped);
        EXPECT_EQ(marksOf(result), c.marks);
    }
    rizezivor::Annotations local;
    local.add(note("a", kBase + 3h, "mine"));
    app::AnnotationMergeMemory memory;
    const auto first = app::AnnotationMerge::merge(local, {uploaded(note("a", kBase + 2h, "theirs"), kBase + 2h)}, memory);
    EXPECT_TRUE(first.keptHere.isEmpty() && first.droppedHere.isEmpty() && first.marks.empty()) << "a first run";
    memory.lastRun = lastRun;
    memory.sent.emplace(u"a", app::SentCopy{kBase + 2h, note("a", kBase + 2h)->getDateAsString()});
    const auto own = app::AnnotationMerge::merge(local, {uploaded(note("a", kBase + 2h, "sent"), kBase + 2h)}, memory);
    EXPECT_TRUE(own.keptHere.isEmpty() && own.marks.empty()) << "this device's own upload, edited since";
    const auto sameInstant =
        app::AnnotationMerge::merge(local, {uploaded(note("a", kBase + 2h + 1min, "theirs"), kBase + 2h)}, memory);
    EXPECT_EQ(ids(sameInstant.keptHere), std::vector<std::string>{"a:mine"}) << "another copy sent at the same instant";

    auto highlight = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::HIGHLIGHT);
    highlight->setId(u"h");
    highlight->setDateModified(kBase + 3h);
    auto otherHighlight = std::make_shared<rizezivor::Annotation>(*highlight);
    otherHighlight->setDateModified(kBase + 2h);
    otherHighlight->setDeleted(true);
    rizezivor::Annotations highlights;
    highlights.add(highlight);
    const auto noNote = app::AnnotationMerge::merge(highlights, {uploaded(otherHighlight, kBase + 2h)}, memory);
    EXPECT_TRUE(noNote.keptHere.isEmpty() && noNote.marks.empty()) << "only notes hold what the reader wrote";
}

// The run's start is compared at the precision of the dates the editors stamp (the nearest whole
// second): a note stamped before a run began is never counted as changed after it. A later remote
// copy of this device's sent text is no sign of a dropped text by its dates alone: it may have
// been made on top of it; only a mark says so.
TEST(AnnotationMergeTest, ARunsStartIsComparedAtTheStampsPrecisionAndALaterCopyWithoutAMarkDropsNothing) {
    const common::Date lastRun = kBase + 1h + 550ms;
    const struct {
        const char* name;
        common::Date local, remote;
        std::optional<common::Date> sentAt;
        std::vector<std::string> reported;
    } cases[] = {
        {"stamped in the run's second, rounded up", kBase + 1h + 1s, kBase + 3h, std::nullopt, {}},
        {"stamped after the run's second", kBase + 1h + 2s, kBase + 3h, std::nullopt, {"a:mine"}},
        {"sent text replaced by a later copy dated before it went up", kBase + 30min, kBase + 45min, lastRun, {}},
        {"sent text replaced by a later copy made on top of it", kBase + 30min, kBase + 2h, lastRun, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(note("a", c.local, "mine"));
        app::AnnotationMergeMemory memory;
        memory.lastRun = lastRun;
        if (c.sentAt) memory.sent.emplace(u"a", app::SentCopy{*c.sentAt});
        const auto result = app::AnnotationMerge::merge(local, {uploaded(note("a", c.remote, "theirs"), kBase + 3h)}, memory);
        EXPECT_EQ(ids(result.droppedHere), c.reported);
        EXPECT_TRUE(result.keptHere.isEmpty());
        EXPECT_EQ(ids(result.toSave), std::vector<std::string>{"a:theirs"}) << "the later copy wins";
    }
}

// A change written here and not yet sent is never replaced as if unchanged, whatever its stamp
// says of when it was made: saved 0.4 s after its run began (stamped in that run's second), or
// before a first run, it meets a copy that would replace it, or one uploaded elsewhere since, as a
// change made on both sides: its text is reported dropped (kept apart) and the other copy sent back
// marked, or it is kept and sent marked. A change confirmed sent is judged by its date as before.
TEST(AnnotationMergeTest, AChangeNotYetSentIsMergedAsAChangeOnBothSidesWhateverItsStamp) {
    const common::Date lastRun = kBase + 1h + 550ms;
    const auto inRunsSecond = kBase + 1h + 1s;  // saved at 1h + 0.95 s, after the run began
    const struct {
        const char* name;
        common::Date local, remote;
        common::Date uploadedAt;
        bool unsent, firstRun;
        const char* remoteText;
        std::vector<std::string> saved, uploaded, dropped, kept;
    } cases[] = {
        {"in the run's second, a later copy", inRunsSecond, kBase + 1h + 2s, lastRun + 1s, true, false, "theirs",
         {"a:theirs"}, {}, {"a:mine"}, {}},
        {"in the run's second, a copy of the same second", inRunsSecond, inRunsSecond, lastRun + 1s, true, false,
         "theirs", {}, {"a:mine"}, {}, {"a:mine"}},
        {"sent, in the run's second: judged by its date", inRunsSecond, kBase + 1h + 2s, lastRun + 1s, false, false,
         "theirs", {"a:theirs"}, {}, {}, {}},
        {"a first run, a later copy", inRunsSecond, kBase + 1h + 2s, lastRun + 1s, true, true, "theirs", {"a:theirs"},
         {}, {"a:mine"}, {}},
        {"a first run, an earlier copy", inRunsSecond, kBase, kBase, true, true, "theirs", {}, {"a:mine"}, {}, {}},
        {"an earlier copy that went up before the last run", inRunsSecond, kBase, kBase, true, false, "theirs", {},
         {"a:mine"}, {}, {}},
        {"the same text", inRunsSecond, kBase + 1h + 2s, lastRun + 1s, true, false, "mine", {"a:mine"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(note("a", c.local, "mine"));
        const app::AnnotationVersions unsent{{u"a", 2}};
        app::AnnotationMergeMemory memory;
        if (!c.firstRun) memory.lastRun = lastRun;
        if (c.unsent) memory.unsent = &unsent;
        const auto result = app::AnnotationMerge::merge(local, {uploaded(note("a", c.remote, c.remoteText), c.uploadedAt)}, memory);
        EXPECT_EQ(ids(result.toSave), c.saved);
        EXPECT_EQ(ids(result.toUpload), c.uploaded);
        EXPECT_EQ(ids(result.droppedHere), c.dropped);
        EXPECT_EQ(ids(result.keptHere), c.kept);
        EXPECT_EQ(result.marks.size(), c.dropped.size() + c.kept.size()) << "the other device is told by a mark";
    }
}

// A record that replaced this device's sent copy, still held, names the copy it replaced by that
// copy's upload instant: one older than this device's upload never saw it, and is met as a change
// on both sides (the later kept, the other text kept apart, a mark for the other device); one that
// names this device's upload, or none, or a copy changed here since, is the plain later copy.
TEST(AnnotationMergeTest, ARecordThatWroteOverThisDevicesSentCopyUnseenIsAChangeOnBothSides) {
    const common::Date lastRun = kBase + 1h;
    const common::Date sentAt = lastRun + 100ms;
    const auto mine = note("a", kBase + 1h, "mine");
    const struct {
        const char* name;
        common::Date theirs;
        std::optional<common::Date> base;
        bool heldIsSent;
        std::vector<std::string> saved, uploaded, dropped, kept;
    } cases[] = {
        {"a later copy over an older one", kBase + 1h + 1s, kBase, true, {"a:theirs"}, {}, {"a:mine"}, {}},
        {"a copy of the same second over an older one", kBase + 1h, kBase, true, {}, {"a:mine"}, {}, {"a:mine"}},
        {"a later copy over this device's", kBase + 1h + 1s, sentAt, true, {"a:theirs"}, {}, {}, {}},
        {"a later copy naming none", kBase + 1h + 1s, std::nullopt, true, {"a:theirs"}, {}, {}, {}},
        {"this device's copy changed since it was sent", kBase + 1h + 1s, kBase, false, {"a:theirs"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations held;
        held.add(mine);
        app::AnnotationMergeMemory memory;
        memory.lastRun = lastRun;
        memory.held = &held;
        memory.sent.emplace(u"a", app::SentCopy{sentAt, c.heldIsSent ? mine->getDateAsString() : String(u"2024-03-30 11:00:00")});
        auto record = uploaded(note("a", c.theirs, "theirs"), sentAt + 200ms);
        record.baseInstant = c.base;
        const auto result = app::AnnotationMerge::merge(rizezivor::Annotations(), {record}, memory);
        EXPECT_EQ(ids(result.toSave), c.saved);
        EXPECT_EQ(ids(result.toUpload), c.uploaded);
        EXPECT_EQ(ids(result.droppedHere), c.dropped);
        EXPECT_EQ(ids(result.keptHere), c.kept);
        EXPECT_EQ(result.marks.size(), c.dropped.size() + c.kept.size());
    }
}

// A marked record names the copy it was kept over by that copy's date text. When that is this
// device's own sent copy, still held unchanged, the other device dropped it: its copy is taken
// (whatever the two date texts say in this zone) and this device's text is reported dropped, not
// sent again. When the marked record's copy is this device's own sent text, that device dropped
// its edit for it: told once, and only then.
TEST(AnnotationMergeTest, AMarkedRecordDecidesForTheCopyItNamesAndTellsTheDeviceWhoseCopyWasKept) {
    const common::Date lastRun = kBase + 10min;
    const auto mine = note("a", kBase + 5min, "mine");
    const std::string mineText = mine->getDateAsString().toUtf8();
    struct MarkCase {
        const char* name;
        std::shared_ptr<rizezivor::Annotation> record;
        std::string replaced;
        bool sentFromHere, toldBefore;
        std::vector<std::string> saved, uploaded, dropped, kept;
    };
    const std::vector<MarkCase> cases = {
        {"another copy over this device's sent one, dated earlier in this zone", note("a", kBase + 4min, "theirs"),
         mineText, true, false, {"a:theirs"}, {}, {"a:mine"}, {}},
        {"the same, dated later", note("a", kBase + 20min, "theirs"), mineText, true, false, {"a:theirs"}, {},
         {"a:mine"}, {}},
        {"a copy this device only took, never sent", note("a", kBase + 4min, "theirs"), mineText, false, false, {},
         {"a:mine"}, {}, {}},
        {"a mark naming another copy", note("a", kBase + 4min, "theirs"), "2024-03-30 11:00:00", true, false, {},
         {"a:mine"}, {}, {}},
        {"this device's sent copy kept over another", note("a", kBase + 5min, "mine"), "2024-03-30 11:00:00", true,
         false, {}, {}, {}, {"a:mine"}},
        {"told before", note("a", kBase + 5min, "mine"), "2024-03-30 11:00:00", true, true, {}, {}, {}, {}},
        {"a kept copy neither newer nor this device's text", note("a", kBase + 4min, "older"), "2024-03-30 11:00:00",
         true, false, {}, {"a:mine"}, {}, {}},
        {"a kept copy this device never sent", note("a", kBase + 5min, "mine"), "2024-03-30 11:00:00", false, false,
         {}, {}, {}, {}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(mine);  // changed since the last run in these cases: it would go up
        app::AnnotationMergeMemory memory;
        memory.lastRun = lastRun;  // after the local copy: only the mark can tell of the other device
        if (c.sentFromHere) memory.sent.emplace(u"a", app::SentCopy{kBase + 6min, mine->getDateAsString()});
        if (c.toldBefore) memory.toldKept.emplace(u"a", lastRun + 1min);
        const auto result = app::AnnotationMerge::merge(local, {uploaded(c.record, lastRun + 1min, c.replaced.c_str())}, memory);
        EXPECT_EQ(ids(result.toSave), c.saved);
        EXPECT_EQ(ids(result.toUpload), c.uploaded);
        EXPECT_EQ(ids(result.droppedHere), c.dropped);
        EXPECT_EQ(ids(result.keptHere), c.kept);
        EXPECT_EQ(result.toldKept.size(), c.kept.size());
    }
    // A sent copy held unchanged, not among the changes: the mark still finds it.
    rizezivor::Annotations held;
    held.add(mine);
    app::AnnotationMergeMemory memory;
    memory.lastRun = lastRun;
    memory.sent.emplace(u"a", app::SentCopy{kBase + 6min, mine->getDateAsString()});
    memory.held = &held;
    const auto unchanged = app::AnnotationMerge::merge(
        rizezivor::Annotations(), {uploaded(note("a", kBase + 4min, "theirs"), lastRun + 1min, mineText.c_str())}, memory);
    EXPECT_EQ(ids(unchanged.toSave), std::vector<std::string>{"a:theirs"});
    EXPECT_EQ(ids(unchanged.droppedHere), std::vector<std::string>{"a:mine"});
}

}  // namespace
