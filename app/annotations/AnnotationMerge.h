#pragma once

#include "annotations/AnnotationRecord.h"
#include "DB/DBManagerDelegate.h"

#include "common/dates/DateUtils.h"
#include "rizezivor/annotations/Annotations.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace app {

/// An upload that tells the device of another copy of its note what became of that copy: the
/// copy sent and the date text of the other copy it was kept over.
struct AnnotationMark {
    std::shared_ptr<rizezivor::Annotation> copy;
    common::String replacedEdit;
    /// The copy is another device's, sent back (not this device's own text).
    bool sentBack = false;
};

/// What a synchronisation does with the records it read and the local changes it found.
struct AnnotationMergeResult {
    /// Remote annotations newer than their local copy (or without one), and those a mark tells
    /// to take over this device's copy: saved locally.
    rizezivor::Annotations toSave;
    /// Local annotations newer than their remote copy (or without one): uploaded.
    rizezivor::Annotations toUpload;
    /// The newest readable "syncDate" among the records; none when no record had one.
    std::optional<common::Date> watermark;
    /// Remote annotations left out because they carry no readable date.
    std::size_t undatedRemote = 0;
    /// Notes changed here and on another device before they met, of which this device's copy
    /// was kept (the later one, or this device's on equal dates): the reader is told.
    rizezivor::Annotations keptHere;
    /// Notes whose copy written here was dropped for another device's: this device's copies as
    /// they were (their texts are kept apart and the reader is told).
    rizezivor::Annotations droppedHere;
    /// The uploads that carry a mark: this device's copy kept over a remote copy changed
    /// meanwhile, for that copy's device; and a remote copy kept over this device's, sent back
    /// for the device that sent it, which met no other change when it did.
    std::vector<AnnotationMark> marks;
    /// The marked records of another device that told keptHere now: id -> their "syncInstant",
    /// to be remembered (AnnotationMergeMemory::toldKept), so that one read again tells nothing.
    std::vector<std::pair<common::String, common::Date>> toldKept;
};

/// A note this device uploaded itself (not a copy sent back over its own): the instant written
/// into that upload's record ("syncInstant") and the date text of the copy sent.
struct SentCopy {
    common::Date at;
    common::String dateText = common::String(u"");
};
/// The notes this device uploaded itself, by id.
using SentNotes = std::unordered_map<common::String, SentCopy>;

/// What a device remembers between its synchronisations, for the merge.
struct AnnotationMergeMemory {
    /// When this device's last completed synchronisation began, on its own clock; none before
    /// the first.
    std::optional<common::Date> lastRun;
    SentNotes sent;
    /// The marked records of another device that kept this device's sent copy, told already:
    /// id -> the record's "syncInstant".
    std::unordered_map<common::String, common::Date> toldKept;
    /// Every stored annotation of this device, changed or not (none: only the local changes).
    const rizezivor::Annotations* held = nullptr;
    /// The annotations holding a change written here and not yet confirmed sent, with their local
    /// versions (none: not known, each change judged by its date alone).
    const AnnotationVersions* unsent = nullptr;
};

/// The merge of a synchronisation as a pure function: local changes and checked remote
/// annotations in, the two lists and the watermark out. Nothing is read or written.
///
/// For an id on both sides the copy with the strictly later date modified (compared to the
/// whole second, as both sides store them) wins; equal dates change nothing. An undated copy
/// never wins: an undated remote annotation is never saved, an undated local one never
/// uploaded. Of several remote records with one id the latest counts. Ids are looked up by
/// hash, so a first synchronisation of thousands of records on each side stays linear.
///
/// A note changed here since the last run (on this device's clock, to the precision of the
/// annotations' own dates: a change stamped before the run began is never counted as made
/// after it) whose remote copy differs and was uploaded by another device since then (its
/// record's "syncInstant", an instant, against the run's start; a record without one by its
/// date) was changed on both sides: the later copy is kept, and the upload that keeps it
/// carries the other copy's date (marks), since the other device cannot know of it otherwise;
/// of two copies of one date, this device's is kept and sent so. A note holding a change written
/// here and not yet sent (memory.unsent) is never replaced by another copy as if unchanged,
/// whatever its date says (a change stamped in the second its run began, a first run): a copy
/// that would replace it, or that was uploaded elsewhere since the last run, meets it as a change
/// made on both sides; so does a record that wrote over this device's sent copy, still held, without
/// having read it (the copy it names as replaced, by its upload instant, went up before this one).
/// A marked record naming this device's own sent copy as the one replaced is the other device's
/// decision: its copy is taken, this device's text is dropped (droppedHere), whatever the two
/// dates say in their zones. A marked record of this device's own sent text tells, once, that
/// its copy was kept. In a first synchronisation only a change not yet sent is reported so.
class AnnotationMerge {
public:
    static AnnotationMergeResult merge(const rizezivor::Annotations& local, const std::vector<RemoteAnnotation>& remote,
                                       const AnnotationMergeMemory& memory = {});
    /// A run's start at the precision of the annotations' dates.
    static common::Date atStampPrecision(common::Date runStart);
    /// Whether the date text names the annotation's date (the same text as this device writes
    /// it, or the same second read in this device's zone).
    static bool namesDate(const common::String& dateText, const rizezivor::Annotation& annotation);
};

}  // namespace app
