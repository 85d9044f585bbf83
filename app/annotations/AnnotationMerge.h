#pragma once

#include "annotations/AnnotationRecord.h"

#include "common/dates/DateUtils.h"
#include "rizezivor/annotations/Annotations.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace app {

/// What a synchronisation does with the records it read and the local changes it found.
struct AnnotationMergeResult {
    /// Remote annotations newer than their local copy (or without one): saved locally.
    rizezivor::Annotations toSave;
    /// Local annotations newer than their remote copy (or without one): uploaded.
    rizezivor::Annotations toUpload;
    /// The newest readable "syncDate" among the records; none when no record had one.
    std::optional<common::Date> watermark;
    /// Remote annotations left out because they carry no readable date.
    std::size_t undatedRemote = 0;
    /// Notes changed here and on another device since the last synchronisation, to different
    /// texts (or one deleted): the copy kept of each (the later one; this device's on equal
    /// dates). The other change is dropped, and the reader is told. Also a later remote copy
    /// that replaces this device's own sent text, made before that text went up: the other
    /// device dropped this one's text (and told its reader), this device tells its reader too.
    rizezivor::Annotations changedTwice;
    /// Of changedTwice, the remote copies kept over this device's edit, each with the date of the
    /// edit dropped: sent again with that date, so that the device whose copy was kept, which met
    /// no other edit when it sent it, tells its reader too.
    std::vector<std::pair<std::shared_ptr<rizezivor::Annotation>, common::Date>> keptOverMine;
};

/// The notes this device uploaded: id -> the start of the run that sent its current copy.
using SentNotes = std::unordered_map<common::String, common::Date>;

/// The merge of a synchronisation as a pure function: local changes and checked remote
/// annotations in, the two lists and the watermark out. Nothing is read or written.
///
/// For an id on both sides the copy with the strictly later date modified (compared to the
/// whole second, as both sides store them) wins; equal dates change nothing. An undated copy
/// never wins: an undated remote annotation is never saved, an undated local one never
/// uploaded. Of several remote records with one id the latest counts. Ids are looked up by
/// hash, so a first synchronisation of thousands of records on each side stays linear.
///
/// `lastRun` is when this device's last synchronisation began: a note whose two copies are
/// both dated after it was changed on both sides meanwhile (changedTwice). Without it (a first
/// synchronisation) no change can be told from an older copy, and none is reported. A run's
/// start is compared at the precision of the annotations' own dates (the whole second nearest
/// to it, as the editors stamp them): a change stamped before the run began is never counted
/// as made after it. `sent` (may be none) tells which notes went up when.
class AnnotationMerge {
public:
    static AnnotationMergeResult merge(const rizezivor::Annotations& local, const std::vector<RemoteAnnotation>& remote,
                                       std::optional<common::Date> lastRun = std::nullopt,
                                       const SentNotes* sent = nullptr);
    /// A remote record that says another device's edit was dropped for it (replacedEdit),
    /// written since `lastRun`, of a note whose copy this device sent (`sent`, not a later
    /// edit) also counts in changedTwice: this device's copy was the one kept.
    /// A run's start at the precision of the annotations' dates.
    static common::Date atStampPrecision(common::Date runStart);
};

}  // namespace app
