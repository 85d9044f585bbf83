#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/phrases/SyncTask.h"

#include <memory>

namespace rizezivor {

class PhrasesInfo;

/// The synchronisation tasks of one job in the order they were added, with the phrase-export
/// settings they were made from (which the job writer does not read).
class SyncTasks : public common::ObjectList<SyncTask> {
public:
    SyncTasks() = default;

    const std::shared_ptr<PhrasesInfo>& getPhrasesInfo() const noexcept { return mPhrasesInfo; }
    void setPhrasesInfo(std::shared_ptr<PhrasesInfo> info) { mPhrasesInfo = std::move(info); }

private:
    std::shared_ptr<PhrasesInfo> mPhrasesInfo;
};

} // namespace rizezivor
