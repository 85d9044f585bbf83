// Which local winners of a run go up to the account signed in now, by the account each change was
// written under: its own and those written signed out go, whenever it is signed in; another
// account's (or one not known) wait for the reader's answer, counted; deleted ones never go to an
// account that has no copy of them, nor another account's deletion without the reader's answer.

#include "annotations/AnnotationHandover.h"

#include "rizezivor/annotations/Annotation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::AnnotationHandover;
using common::String;
using namespace std::chrono_literals;

const common::Date kHandoverDate{std::chrono::sys_days{std::chrono::year{2024} / 5 / 6} + 9h};

std::shared_ptr<rizezivor::Annotation> handedBookmark(const char* id, bool deleted = false) {
    auto annotation = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::BOOKMARK);
    annotation->setId(String::fromUtf8(id));
    annotation->setDateModified(kHandoverDate);
    annotation->setDeleted(deleted);
    return annotation;
}

TEST(AnnotationHandoverTest, AnAccountGetsItsOwnAndSignedOutChangesAndAnotherAccountsOnlyWithTheReadersAnswer) {
    using Answer = AnnotationHandover::Answer;
    const std::optional<String> mine = String(u"reader-a"), signedOut = String(u""), theirs = String(u"reader-b");
    const std::optional<String> unknown;  // a row of an earlier version no date could give an account
    const struct {
        const char* name;
        std::optional<String> account;
        bool listed;  // the store names the row's account (as none, for not known)
        bool deleted, copyHere, firstRun;
        Answer answer;
        bool uploaded;
        std::size_t withheld;
    } cases[] = {
        {"its own, in its first run", mine, true, false, false, true, Answer::None, true, 0},
        {"its own, another account having answered Keep before", mine, true, false, false, true, Answer::Keep, true, 0},
        {"written signed out", signedOut, true, false, false, true, Answer::None, true, 0},
        {"another account's, not answered", theirs, true, false, false, true, Answer::None, false, 1},
        {"another account's, in a later run", theirs, true, false, false, false, Answer::None, false, 1},
        {"another account's, kept on the device", theirs, true, false, false, false, Answer::Keep, false, 1},
        {"another account's, added", theirs, true, false, false, true, Answer::Add, true, 0},
        {"another account's change of a copy this one has", theirs, true, false, true, false, Answer::None, false, 1},
        {"not known", unknown, true, false, false, true, Answer::None, false, 1},
        {"not named by the store", mine, false, false, false, true, Answer::None, false, 1},
        {"not known, added", unknown, true, false, false, true, Answer::Add, true, 0},
        {"its own deletion, in its first run", mine, true, true, false, true, Answer::None, false, 0},
        {"its own deletion, in a later run", mine, true, true, false, false, Answer::None, true, 0},
        {"its own deletion of a copy it has", mine, true, true, true, true, Answer::None, true, 0},
        {"a deletion signed out, in the first run", signedOut, true, true, false, true, Answer::None, false, 0},
        {"a deletion signed out of a copy it has", signedOut, true, true, true, true, Answer::None, true, 0},
        {"another account's deletion of a copy it has", theirs, true, true, true, false, Answer::None, false, 0},
        {"another account's deletion of a copy it has, added", theirs, true, true, true, false, Answer::Add, true, 0},
        {"another account's deletion, added", theirs, true, true, false, true, Answer::Add, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rizezivor::Annotations toUpload;
        toUpload.add(handedBookmark("a", c.deleted));
        std::vector<app::RemoteAnnotation> remote;
        if (c.copyHere) remote.push_back({handedBookmark("a"), kHandoverDate});
        app::AnnotationAccounts accounts;
        if (c.listed) accounts.emplace(u"a", c.account);
        const auto result = AnnotationHandover::filter(toUpload, remote, accounts, {*mine, c.answer, c.firstRun});
        EXPECT_EQ(result.toUpload.size(), c.uploaded ? 1 : 0);
        EXPECT_EQ(result.withheld, c.withheld);
    }
}

}  // namespace
