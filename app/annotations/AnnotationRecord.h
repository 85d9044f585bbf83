#pragma once

#include "DB/RemoteDBDelegate.h"

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <memory>
#include <optional>

namespace rizezivor {
class Annotation;
}

namespace app {

/// One annotation read from the remote database, checked, with the upload time of its record.
struct RemoteAnnotation {
    std::shared_ptr<rizezivor::Annotation> annotation;
    /// The record's "syncDate"; none when missing or unreadable (it then moves no watermark).
    std::optional<common::Date> syncDate;
    /// The record's "replacedEdit": the date text of the other copy of the note that this copy
    /// was kept over when two devices had changed it, as the dropped copy's own record wrote it
    /// (or its device, for its own copy); empty in an ordinary record.
    common::String replacedEdit = common::String(u"");
    /// The record's "syncInstant": the instant of the upload, whatever the uploader's zone; none
    /// in a record of a reader without the field.
    std::optional<common::Date> syncInstant = std::nullopt;
    /// The record's "date" as it was written (the text a mark names this copy by).
    common::String dateText = common::String(u"");
    /// The record's "baseInstant": the upload instant of the account's copy that this upload
    /// replaced, as its uploader had read it; none when it read none (or wrote no such field).
    std::optional<common::Date> baseInstant = std::nullopt;
};

/// The remote record form of an annotation: every value a text, keyed by the annotation
/// field names plus "id" and "syncDate". Dates are "yyyy-MM-dd HH:mm:ss" in the device's
/// time zone, as every client writes them; beside them "syncInstant" gives the upload as an
/// instant (UTC), which a reader compares with its own clock without any zone.
///
/// Records written here always carry every key ("" for a blank field, "false" for a live
/// annotation), so a service that merges a write into the stored record and one that replaces
/// the record end with the same fields. Records read are checked before anything is stored:
/// a record that fails a check is taken in no part (the synchronisation keeps it aside).
class AnnotationRecord {
public:
    static constexpr std::u16string_view KEY_ID = u"id";
    static constexpr std::u16string_view KEY_SYNC_DATE = u"syncDate";
    /// Blank in an ordinary record; a reader without it reads the record as before.
    static constexpr std::u16string_view KEY_REPLACED_EDIT = u"replacedEdit";
    /// "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"; a reader without it reads the record as before.
    static constexpr std::u16string_view KEY_SYNC_INSTANT = u"syncInstant";
    /// The "syncInstant" of the copy an upload replaces, as its uploader read it (blank: none read),
    /// so that a device learns its own copy was written over unseen; a reader without it reads the
    /// record as before.
    static constexpr std::u16string_view KEY_BASE_INSTANT = u"baseInstant";
    /// Longest date text read: longer than any form written, so nothing longer is parsed.
    static constexpr std::size_t MAX_DATE_LENGTH = 64;
    /// Longest id: ids name database rows and remote records.
    static constexpr std::size_t MAX_ID_LENGTH = 64;
    /// Longest note text or title in UTF-16 units (64 Ki): the one bound of a note's length, said
    /// where a note is written (the note editor) and read by every reader of records, this
    /// version's and the earlier ones'. A record with a text and a title that long stays within
    /// the service's 1 MiB a record however its characters are stored (each unit at most 6 bytes,
    /// a control character's escape in the stored JSON).
    static constexpr std::size_t MAX_TEXT_LENGTH = 65536;
    /// Longest reference, section id and colour.
    static constexpr std::size_t MAX_REFERENCE_LENGTH = 256;
    static constexpr std::size_t MAX_SECTION_LENGTH = 256;
    static constexpr std::size_t MAX_COLOR_LENGTH = 32;

    /// The whole record of the annotation with its id and the upload time, and when it was kept
    /// over another copy changed meanwhile, that copy's date text (`replacedEdit`), for the
    /// device of the other copy; `base` is the upload instant of the account's copy it replaces,
    /// as read (none: none read).
    static RemoteDBDelegate::Fields toRecord(const rizezivor::Annotation& annotation, common::Date syncDate,
                                             const common::String& replacedEdit = common::String(u""),
                                             std::optional<common::Date> base = std::nullopt);

    /// The annotation of a record read from the remote database; none, with the reason in
    /// `problem`, for an element that is not a dictionary, lacks a valid id or type, or holds
    /// a field that is too long, a colour of other characters or a reference naming no book (or
    /// one whose written form is too long).
    /// Values that are not texts count as absent, and so do an empty text and title (as the
    /// record writes absent ones). An unreadable "date" leaves the annotation
    /// undated: it is kept so that it is reported, but it never wins a merge. A date text longer
    /// than MAX_DATE_LENGTH is unreadable without being parsed.
    static std::optional<RemoteAnnotation> fromRemote(const platform::Value& element, common::String& problem);

    /// The number as the device's locale writes it ("65,536"), for the words that say a length.
    static common::String countText(std::size_t count);
    /// True for an id of 1 to 64 ASCII letters, digits, "-" and "_".
    static bool isValidId(const common::String& id);
    /// True for a colour of up to 32 ASCII letters, digits, "#", "-" and "_" (empty included).
    static bool isValidColor(const common::String& color);
};

}  // namespace app
