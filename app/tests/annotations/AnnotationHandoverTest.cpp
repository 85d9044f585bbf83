// Which local winners of a run go up to the account signed in now, when the device's
// annotations were synchronised with another account before: what was made since goes, what the
// other account had waits for the reader's answer, and deleted ones never go to a new account.

#include "annotations/AnnotationHandover.h"

#include "rizezivor/annotations/Annotation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using app::AnnotationHandover;
using common::String;
using namespace std::chrono_literals;

const common::Date kUntil{std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + 9h + 550ms};

std::shared_ptr<rizezivor::Annotation> bookmark(const char* id, common::Date date, bool deleted = false) {
    auto annotation = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::BOOKMARK);
    annotation->setId(String::fromUtf8(id));
    annotation->setDateModified(date);
    annotation->setDeleted(deleted);
    return annotation;
}

TEST(AnnotationHandoverTest, WhatWasMadeSinceGoesWhatTheOtherAccountHadWaitsAndTombstonesNeverGoToANewAccount) {
    using Answer = AnnotationHandover::Answer;
    const struct {
        const char* name;
        common::Date date;
        bool deleted, copyHere;
        AnnotationHandover::Marks marks;
        bool uploaded;
        std::size_t withheld;
    } cases[] = {
        {"made since the other account's last run", kUntil + 2s, false, false, {kUntil, Answer::None, true}, true, 0},
        {"the other account's, not answered", kUntil - 1h, false, false, {kUntil, Answer::None, true}, false, 1},
        {"stamped in the other account's last second", kUntil + 450ms, false, false, {kUntil, Answer::None, true}, false, 1},
        {"the other account's, kept on the device", kUntil - 1h, false, false, {kUntil, Answer::Keep, false}, false, 1},
        {"the other account's, added", kUntil - 1h, false, false, {kUntil, Answer::Add, true}, true, 0},
        {"the other account's, with a copy in this one", kUntil - 1h, false, true, {kUntil, Answer::None, false}, true, 0},
        {"deleted, the other account's, added", kUntil - 1h, true, false, {kUntil, Answer::Add, true}, false, 0},
        {"deleted since, in the account's first run", kUntil + 1h, true, false, {kUntil, Answer::None, true}, false, 0},
        {"deleted in a first account's first run", kUntil, true, false, {std::nullopt, Answer::None, true}, false, 0},
        {"deleted since, in a later run", kUntil + 1h, true, false, {kUntil, Answer::None, false}, true, 0},
        {"deleted with a copy in this account", kUntil - 1h, true, true, {kUntil, Answer::None, true}, true, 0},
        {"no other account", kUntil - 1h, false, false, {std::nullopt, Answer::None, true}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations toUpload;
        toUpload.add(bookmark("a", c.date, c.deleted));
        std::vector<app::RemoteAnnotation> remote;
        if (c.copyHere) remote.push_back({bookmark("a", kUntil - 2h), kUntil});
        const auto result = AnnotationHandover::filter(toUpload, remote, c.marks);
        EXPECT_EQ(result.toUpload.size(), c.uploaded ? 1 : 0);
        EXPECT_EQ(result.withheld, c.withheld);
    }
}

}  // namespace
