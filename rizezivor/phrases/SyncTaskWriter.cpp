/*
 * Turns synchronisation tasks into the settings text of the alignment tool, in two forms: an XML
 * job covering the tasks that have audio, and a one-line string of key=value items for a single
 * task. Both gather the head, tail and boundary settings as key and value pairs, largely through
 * the same helpers, then print them as elements or as items. They differ in the fixed tail, whose
 * key in the task string depends on the tool version. The XML is built up line by line in the
 * writer itself, so getConfigXml clears it first.
 */
#include "rizezivor/phrases/SyncTaskWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/phrases/SyncTask.h"
#include "rizezivor/phrases/SyncTasks.h"

#include <vector>

namespace rizezivor {

using common::String;
using common::StringUtils;
using Algorithm = SyncTaskAdjustBoundaryAlgorithm;
using Mode = SyncTaskDetectMode;

namespace {

constexpr int kTaskLevel = 3;

// An element on one line: <name>value</name>, the value escaped for XML.
String syncElement(std::u16string_view name, const String& value) {
    // The name goes in unescaped, so it must be a valid element name; a null value gives an empty
    // element.
    return u"<" + String(name) + u">" + StringUtils::encodeForXml(StringUtils::nullToEmpty(value)) + u"</" +
           String(name) + u">";
}

// "assets/" and the file's name without its folders.
String jobFilePath(const String& filename) { return u"assets/" + StringUtils::filenameWithoutPath(filename); }

// One "|key=value" item of a task string; a value that could add or change options is refused.
String taskItem(std::u16string_view key, const String& value) {
    const String text = StringUtils::nullToEmpty(value);
    for (char16_t c : text.view()) {
        // A language of en|x=1 would otherwise add an option x to the string, so the value is
        // refused instead of escaped.
        if (c == u'|' || c == u'=' || c == u'~') {
            throw common::InvalidArgumentException("a task string value holds a separator: " + text.toUtf8());
        }
    }
    return u"|" + String(key) + u"=" + text;
}

// One option of the tool: its key (the element name of the job configuration) and value.
struct SyncOption {
    // A view, not a copy: the keys are string literals, which outlive the lists.
    std::u16string_view key;
    String value;
};
using SyncOptions = std::vector<SyncOption>;

String twoDecimals(double value) { return StringUtils::formatFixedDecimals(value, 2); }

// The minimum and maximum of an end of the audio that the tool detects itself.
void addAutoDetectOptions(SyncOptions& options, const SyncTaskDetect& detect, bool head) {
    // Nothing is added in the other modes, so callers may call this for both ends without a test.
    if (!detect.isAutoDetect()) return;
    options.push_back({head ? u"is_audio_file_detect_head_min" : u"is_audio_file_detect_tail_min",
                       twoDecimals(detect.getAutoDetectMinSeconds())});
    options.push_back({head ? u"is_audio_file_detect_head_max" : u"is_audio_file_detect_tail_max",
                       twoDecimals(detect.getAutoDetectMaxSeconds())});
}

// The boundary algorithm by the tool's name and its value (a whole percentage, else seconds).
SyncOptions boundaryOptions(const SyncTask& task) {
    const Algorithm& algorithm = task.getAdjustBoundaryAlgorithm();
    // NONE leaves out the algorithm key too, not just its value.
    if (!task.hasAdjustBoundaryAlgorithm()) return {};
    // percent50 becomes percent here; its branch below supplies the 50.
    SyncOptions options{{u"task_adjust_boundary_algorithm", StringUtils::removeDigits(algorithm.getText())}};
    const double value = task.getAdjustBoundaryValue();
    if (algorithm == Algorithm::PERCENT) {
        options.push_back({u"task_adjust_boundary_percent_value", StringUtils::formatFixedDecimals(value, 0)});
    } else if (algorithm == Algorithm::PERCENT_50) {
        // Fixed, whatever value the task holds, because setting the algorithm leaves the task's
        // value as it was.
        options.push_back({u"task_adjust_boundary_percent_value", String(u"50")});
    } else if (algorithm == Algorithm::AFTER_CURRENT) {
        options.push_back({u"task_adjust_boundary_aftercurrent_value", twoDecimals(value)});
    } else if (algorithm == Algorithm::BEFORE_NEXT) {
        options.push_back({u"task_adjust_boundary_beforenext_value", twoDecimals(value)});
    } else if (algorithm == Algorithm::RATE) {
        options.push_back({u"task_adjust_boundary_rate_value", twoDecimals(value)});
    }
    return options;
}

} // namespace

// A null list becomes an empty one, so the methods use mTasks without a check.
SyncTaskWriter::SyncTaskWriter(std::shared_ptr<const SyncTasks> tasks)
    : mTasks(tasks ? std::move(tasks) : std::make_shared<const SyncTasks>()) {}

String SyncTaskWriter::formatDouble(double value) { return twoDecimals(value); }
String SyncTaskWriter::formatInt(double value) { return StringUtils::formatFixedDecimals(value, 0); }

String SyncTaskWriter::getHeadSecondsString(const SyncTask& task) {
    const SyncTaskDetect& head = task.getDetectHead();
    // The mode isn't tested for FIXED_LENGTH: a head of mode NONE with 3.0 seconds still gives
    // 3.00. The negated comparison also turns NaN into an empty text.
    if (head.isAutoDetect() || !(head.getFixedSeconds() > 0)) return String(u"");
    return formatDouble(head.getFixedSeconds());
}

String SyncTaskWriter::getConfigXml(const String& jobOutputFilename) {
    // Drops the lines of an earlier call; without it a second job would follow the first in one
    // document.
    clear();
    // The first task sets the job's language, even if it has no audio and is left out below.
    const String language = mTasks->isEmpty() ? String(u"en") : mTasks->get(0)->getLangCode();
    addLine(0, u"<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    addLine(0, u"<job>");
    addLine(1, syncElement(u"job-language", language));
    addLine(1, u"<job-description>aeneas text-audio synchronisation tasks</job-description>");
    addLine(String(u""));
    addLine(1, u"<tasks>");
    int number = 0;
    for (const auto& task : *mTasks) {
        // The number grows just for the tasks written: with audio in the first and third, they
        // become task001 and task002.
        if (StringUtils::isNotBlank(task->getAudioFilename())) addTaskBlock(*task, ++number);
    }
    addLine(1, u"</tasks>");
    addLine(String(u""));
    addLine(1, syncElement(u"os_job_file_name", jobOutputFilename));
    addLine(1, u"<os_job_file_container>zip</os_job_file_container>");
    addLine(1, u"<os_job_file_hierarchy_type>flat</os_job_file_hierarchy_type>");
    addLine(1, u"<os_job_file_hierarchy_prefix>.</os_job_file_hierarchy_prefix>");
    addLine(0, u"</job>");
    return getXmlAsString();
}

void SyncTaskWriter::addTaskBlock(const SyncTask& task, int number) {
    const String name = u"task" + StringUtils::padWithInitialZeros(number, 3);
    const SyncTaskDetect& head = task.getDetectHead();
    const SyncTaskDetect& tail = task.getDetectTail();
    if (number > 1) addLine(String(u""));
    addLine(2, u"<task>");
    addLine(kTaskLevel, syncElement(u"task_language", task.getLangCode()));
    addLine(kTaskLevel, syncElement(u"task_description", name));
    addLine(kTaskLevel, syncElement(u"task_custom_id", name));
    addLine(kTaskLevel, syncElement(u"is_text_file", jobFilePath(task.getPhrasesFilename())));
    addLine(kTaskLevel, u"<is_text_type>parsed</is_text_type>");
    addLine(kTaskLevel, syncElement(u"is_audio_file", jobFilePath(task.getAudioFilename())));
    if (head.isAutoDetect() || tail.isAutoDetect()) {
        addLine(kTaskLevel, u"<os_task_file_head_tail_format>hidden</os_task_file_head_tail_format>");
    }
    // The order of the pushes is the order of the elements: head, tail, boundary.
    SyncOptions options;
    if (head.getDetectMode() == Mode::FIXED_LENGTH) {
        options.push_back({u"is_audio_file_head_length", twoDecimals(head.getFixedSeconds())});
    }
    addAutoDetectOptions(options, head, true);
    if (tail.getDetectMode() == Mode::FIXED_LENGTH) {
        options.push_back({u"is_audio_file_tail_length", twoDecimals(tail.getFixedSeconds())});
    }
    addAutoDetectOptions(options, tail, false);
    for (SyncOption& option : boundaryOptions(task)) options.push_back(std::move(option));
    for (const SyncOption& option : options) addLine(kTaskLevel, syncElement(option.key, option.value));
    addLine(kTaskLevel, syncElement(u"os_task_file_name", task.getOutputFilename()));
    addLine(kTaskLevel, u"<os_task_file_format>tsv</os_task_file_format>");
    addLine(2, u"</task>");
}

String SyncTaskWriter::getTaskConfigString(const SyncTask& task, const String& headLengthText) {
    const SyncTaskDetect& head = task.getDetectHead();
    const SyncTaskDetect& tail = task.getDetectTail();
    // taskItem puts a bar before each item; the first loses it, so the string begins with its key.
    String text = taskItem(u"task_language", task.getLangCode()).substring(1);
    text.append(u"|is_text_type=parsed|os_task_file_format=tsv");
    if (head.isAutoDetect() || tail.isAutoDetect()) text.append(u"|os_task_file_head_tail_format=hidden");
    SyncOptions options;
    // Seconds taken off the front when the length to process is worked out; 0 for a head of mode
    // NONE.
    double headPart = 0.0;
    if (head.getDetectMode() == Mode::FIXED_LENGTH) {
        headPart = head.getFixedSeconds();
        // A given text replaces the written value, while headPart keeps the task's own seconds.
        options.push_back({u"is_audio_file_head_length",
                           StringUtils::isNotBlank(headLengthText) ? headLengthText : getHeadSecondsString(task)});
    } else if (head.isAutoDetect()) {
        // A detected head has no known length yet, so its minimum counts.
        headPart = head.getAutoDetectMinSeconds();
    }
    addAutoDetectOptions(options, head, true);
    if (tail.getDetectMode() == Mode::FIXED_LENGTH) {
        // From tool version 1.2.1 on the tail is given as the length of audio to process.
        if (StringUtils::compareVersions(StringUtils::nullToEmpty(task.getZudureVersion()), u"1.2.1") < 0) {
            options.push_back({u"is_audio_file_tail_length", twoDecimals(tail.getFixedSeconds())});
        } else {
            // For 100 seconds of audio, a fixed head of 5 and a tail of 3, this gives 92.00; a
            // head detected from 6 seconds on gives 91.00.
            options.push_back({u"is_audio_file_process_length",
                               twoDecimals(task.getAudioDuration() - headPart - tail.getFixedSeconds())});
        }
    }
    addAutoDetectOptions(options, tail, false);
    for (SyncOption& option : boundaryOptions(task)) options.push_back(std::move(option));
    // taskItem throws on a value with a separator, and then no string is returned at all.
    for (const SyncOption& option : options) text.append(taskItem(option.key, option.value));
    return text;
}

} // namespace rizezivor
