#pragma once
// A platform client for the panes' tests whose chapters must come from the platform: each fetch
// waits until the test answers it.
#include "YouVersion/YouVersionManager.h"

#include <vector>

namespace testsupport {

class LaterPlatform : public app::YouVersionManager {
public:
    bool loadYouVersionChapterIfNeeded(const std::shared_ptr<app::BookCollection>&, const std::shared_ptr<app::Book>&,
                                       const ChapterPtr&) override {
        return cached;
    }
    bool shouldLoadChapterFromYouVersion(const std::shared_ptr<app::BookCollection>&, const std::shared_ptr<app::Book>&,
                                         const ChapterPtr&) override {
        return !arrived;
    }
    void requestYouVersionChapter(const std::shared_ptr<app::BookCollection>&, const std::shared_ptr<app::Book>&,
                                  const ChapterPtr&, ChapterCompletion completion) override {
        pending.push_back(std::move(completion));
    }
    /// Answers every fetch waiting, with `failure` as the reason of a fetch that failed.
    void answerAll(bool fetched, const common::String& failure = common::String()) {
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers) answer(fetched, fetched ? common::String() : failure);
    }

    /// The chapter is in the platform Bible's cache already.
    bool cached = false;
    /// The chapter needs no fetch any more.
    bool arrived = false;
    std::vector<ChapterCompletion> pending;
};

}  // namespace testsupport
