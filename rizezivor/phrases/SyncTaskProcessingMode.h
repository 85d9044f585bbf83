#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Whether chapters go to the alignment tool one task at a time or as one job.
class SyncTaskProcessingMode : public common::TextEnum<SyncTaskProcessingMode> {
    KAV_TEXT_ENUM(SyncTaskProcessingMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"MULTIPLE_TASKS", u"tasks"},
        {"SINGLE_JOB", u"job"},
    };
    /// Each chapter a task of its own, described by a task configuration string.
    static const SyncTaskProcessingMode MULTIPLE_TASKS;
    /// All chapters one job, described by one job configuration.
    static const SyncTaskProcessingMode SINGLE_JOB;
};

inline constexpr SyncTaskProcessingMode SyncTaskProcessingMode::MULTIPLE_TASKS{0};
inline constexpr SyncTaskProcessingMode SyncTaskProcessingMode::SINGLE_JOB{1};

} // namespace rizezivor
