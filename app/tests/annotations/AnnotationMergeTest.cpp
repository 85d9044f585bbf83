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

// The later change of a note wins whichever side made it; when both sides changed it since this
// device's last synchronisation (both copies dated after it) to something else, the copy kept is
// reported, so that the reader can be told that the other change was dropped.
TEST(AnnotationMergeTest, ANoteChangedOnBothSidesSinceTheLastRunIsReportedWithTheCopyKept) {
    const common::Date lastRun = kBase + 1h;
    const struct {
        const char* name;
        common::Date local, remote;
        const char* remoteText;
        bool remoteDeleted;
        std::optional<common::Date> since;
        std::vector<std::string> reported;
    } cases[] = {
        {"local later", kBase + 3h, kBase + 2h, "theirs", false, lastRun, {"a:mine"}},
        {"remote later", kBase + 2h, kBase + 3h, "theirs", false, lastRun, {"a:theirs"}},
        {"equal dates keep both sides' own", kBase + 2h, kBase + 2h, "theirs", false, lastRun, {"a:mine"}},
        {"remote deleted later", kBase + 2h, kBase + 3h, "mine", true, lastRun, {"a:mine"}},
        {"remote copy older than the last run", kBase + 2h, kBase + 30min, "theirs", false, lastRun, {}},
        {"local copy older than the last run", kBase + 30min, kBase + 2h, "theirs", false, lastRun, {}},
        {"the same text", kBase + 3h, kBase + 2h, "mine", false, lastRun, {}},
        {"a first run", kBase + 3h, kBase + 2h, "theirs", false, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(note("a", c.local, "mine"));
        auto theirs = note("a", c.remote, c.remoteText);
        theirs->setDeleted(c.remoteDeleted);
        const auto result = app::AnnotationMerge::merge(local, {{theirs, kBase}}, c.since);
        EXPECT_EQ(ids(result.changedTwice), c.reported);
    }
    auto highlight = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::HIGHLIGHT);
    highlight->setId(u"h");
    highlight->setDateModified(kBase + 3h);
    auto otherHighlight = std::make_shared<rizezivor::Annotation>(*highlight);
    otherHighlight->setDateModified(kBase + 2h);
    otherHighlight->setDeleted(true);
    rizezivor::Annotations local;
    local.add(highlight);
    EXPECT_TRUE(app::AnnotationMerge::merge(local, {{otherHighlight, kBase}}, lastRun).changedTwice.isEmpty())
        << "only notes hold what the reader wrote";
}

// The run's start is compared at the precision of the dates the editors stamp (the nearest whole
// second): a note stamped before a run began is never counted as changed after it. And a later
// remote copy made before this device's own text went up dropped that text: it is reported here
// too, as on the device whose copy won.
TEST(AnnotationMergeTest, ARunsStartIsComparedAtTheStampsPrecisionAndADroppedSentTextIsReported) {
    const common::Date lastRun = kBase + 1h + 550ms;
    const struct {
        const char* name;
        common::Date local, remote;
        const char* remoteText;
        std::optional<common::Date> sentAt;
        std::vector<std::string> reported;
    } cases[] = {
        {"stamped in the run's second, rounded up", kBase + 1h + 1s, kBase + 3h, "theirs", std::nullopt, {}},
        {"stamped after the run's second", kBase + 1h + 2s, kBase + 3h, "theirs", std::nullopt, {"a:theirs"}},
        {"sent text replaced by a copy made before it went up", kBase + 30min, kBase + 45min, "theirs", lastRun,
         {"a:theirs"}},
        {"sent text replaced by a copy made on top of it", kBase + 30min, kBase + 2h, "theirs", lastRun, {}},
        {"sent text replaced by the same text", kBase + 30min, kBase + 45min, "mine", lastRun, {}},
        {"a text not sent from here", kBase + 30min, kBase + 45min, "theirs", std::nullopt, {}},
        {"a sent text older than the remote copy's", kBase + 30min, kBase + 45min, "theirs", kBase + 40min, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations local;
        local.add(note("a", c.local, "mine"));
        app::SentNotes sent;
        if (c.sentAt) sent.emplace(u"a", *c.sentAt);
        const auto result = app::AnnotationMerge::merge(local, {{note("a", c.remote, c.remoteText), kBase}}, lastRun, &sent);
        EXPECT_EQ(ids(result.changedTwice), c.reported);
    }
}

}  // namespace

// The record a device sends back over its dropped edit tells the device whose copy was kept:
// only that device (it sent that copy, and no later edit of it), only for a record written since
// its last run, and once; the device whose edit was dropped sends the kept copy back with the
// dropped edit's date.
TEST(AnnotationMergeTest, AKeptCopySentBackOverADroppedEditTellsTheDeviceThatSentIt) {
    const common::Date lastRun = kBase + 10min;
    struct MarkCase {
        const char* name;
        std::optional<common::Date> sentAt;  // when this device sent the note; none: never
        common::Date keptDate;               // the kept copy's date modified
        common::Date markWritten;            // the marked record's syncDate
        bool told;
    };
    const std::vector<MarkCase> cases = {
        {"this device sent the kept copy", kBase + 5min, kBase + 4min, kBase + 11min, true},
        {"the mark was read in an earlier run", kBase + 5min, kBase + 4min, kBase + 9min, false},
        {"this device never sent the note", std::nullopt, kBase + 4min, kBase + 11min, false},
        {"the kept copy is later than what this device sent", kBase + 5min, kBase + 6min, kBase + 11min, false},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        app::SentNotes sent;
        if (c.sentAt) sent.emplace(String(u"a"), *c.sentAt);
        app::RemoteAnnotation marked{note("a", c.keptDate, "kept"), c.markWritten};
        marked.replacedEdit = kBase + 3min;
        const auto result = app::AnnotationMerge::merge(rizezivor::Annotations(), {marked}, lastRun, &sent);
        EXPECT_EQ(ids(result.changedTwice), c.told ? std::vector<std::string>{"a:kept"} : std::vector<std::string>{});
        EXPECT_TRUE(result.keptOverMine.empty());
    }
    // The device whose edit is dropped: the kept copy, with the dropped edit's date, to send back.
    rizezivor::Annotations local;
    local.add(note("a", kBase + 12min, "mine"));
    const auto dropped = app::AnnotationMerge::merge(local, {{note("a", kBase + 13min, "theirs"), kBase + 14min}}, lastRun);
    EXPECT_EQ(ids(dropped.changedTwice), std::vector<std::string>{"a:theirs"});
    ASSERT_EQ(dropped.keptOverMine.size(), 1u);
    EXPECT_EQ(dropped.keptOverMine[0].first->getText().toUtf8(), "theirs");
    EXPECT_EQ(dropped.keptOverMine[0].second, kBase + 12min);
    // When this device's edit is the one kept, nothing goes back marked.
    const auto kept = app::AnnotationMerge::merge(local, {{note("a", kBase + 11min, "theirs"), kBase + 14min}}, lastRun);
    EXPECT_EQ(ids(kept.changedTwice), std::vector<std::string>{"a:mine"});
    EXPECT_TRUE(kept.keptOverMine.empty());
}
