#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

#include <memory>

namespace rizezivor {

class SyncTask;
class SyncTasks;

/// Writes synchronisation tasks as the input of the forced-alignment tool: one job
/// configuration (XML) for all tasks of a job, or one task configuration string (key=value
/// pairs joined by "|") per task. Every element name, key and fixed value is the tool's own.
class SyncTaskWriter : public common::XmlWriter {
public:
    /// The tasks stay the caller's; the writer only reads them.
    explicit SyncTaskWriter(std::shared_ptr<const SyncTasks> tasks);

    /// The job configuration: the job's language (the first task's), one block per task that
    /// has an audio file, and the job's output file. Values are escaped for XML.
    common::String getConfigXml(const common::String& jobOutputFilename);
    /// The task configuration string. A value that holds "|", "=" or "~", which the tool
    /// reads as its own separators, is refused with an InvalidArgumentException rather than
    /// written where it would add options.
    static common::String getTaskConfigString(const SyncTask& task, const common::String& headLengthText);
    /// The head's fixed length with two decimals when it is a fixed length above 0; else "".
    static common::String getHeadSecondsString(const SyncTask& task);

private:
    void addTaskBlock(const SyncTask& task, int number);
    static common::String formatDouble(double value);
    static common::String formatInt(double value);

    std::shared_ptr<const SyncTasks> mTasks;
};

} // namespace rizezivor
