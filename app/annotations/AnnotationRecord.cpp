/*
 * Turns an annotation into the flat text record that is synchronised, and checks and rebuilds an
 * annotation from such a record. toRecord writes an absent value as an empty text, and fromRemote
 * reads the fields back through small helpers that decide what counts as absent. A bad id, type,
 * colour, reference or length rejects the whole record with a problem text, whereas an unreadable
 * date only leaves that date out. The date and instant texts gathered at the end of fromRemote are
 * what the merge uses to tell whose upload a record is.
 */
#include "annotations/AnnotationRecord.h"

#include "DB/DBDateFormat.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <memory>
#include <string>

namespace app {

namespace {

using Annotation = rizezivor::Annotation;

common::String key(std::u16string_view name) { return common::String(std::u16string(name)); }

/// The text under the key; none when missing or of another kind.
std::optional<common::String> textOf(const platform::ValueDictionary& record, std::u16string_view name) {
    auto found = record.find(key(name));
    if (found == record.end()) return std::nullopt;
    return found->second.text();
}

/// As textOf, an empty text counting as none: the record writes an absent text as empty.
std::optional<common::String> presentTextOf(const platform::ValueDictionary& record, std::u16string_view name) {
    auto text = textOf(record, name);
    if (text && text->isEmpty()) return std::nullopt;
    return text;
}

// Compares plain ASCII ranges, so an accented letter or a digit of another script fails whatever
// the locale.
bool isAsciiWordCharacter(char16_t c, std::u16string_view extra) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           extra.find(c) != std::u16string_view::npos;
}

// The length is counted in UTF-16 units and tested before the loop, so an oversized text costs no
// scan. An empty text passes: a caller that needs content has to check for it.
bool isOfCharacters(const common::String& text, std::size_t maxLength, std::u16string_view extra) {
    const std::u16string& units = text.str();
    if (units.size() > maxLength) return false;
    for (char16_t c : units) {
        if (!isAsciiWordCharacter(c, extra)) return false;
    }
    return true;
}

/// A date text of the record, none when missing, blank or longer than any date form: such a
/// text is never handed to a date parser, whose time grows faster than its length.
std::optional<common::String> dateTextOf(const platform::ValueDictionary& record, std::u16string_view name) {
    auto text = presentTextOf(record, name);
    if (!text || text->str().size() > AnnotationRecord::MAX_DATE_LENGTH) return std::nullopt;
    return text;
}

/// Checks the length of an optional text field; false (with the problem) when too long.
bool fitsIn(const std::optional<common::String>& text, std::size_t maxLength, const char* field,
            common::String& problem) {
    // An absent text passes, and so does one of exactly maxLength units; problem is written only
    // on failure.
    if (!text || text->str().size() <= maxLength) return true;
    problem = common::String::fromUtf8(std::string(field) + " longer than " + std::to_string(maxLength));
    return false;
}

// Every field but the text and the title is bounded far below what is left of a record.
constexpr std::size_t kStoredBytesPerUnit = 6;  // "\u001f" for one control character
constexpr std::size_t kServiceRecordBytes = std::size_t{1} << 20;
constexpr std::size_t kOtherFieldsBytes = 8192;
// The factor 2 stands for text and title, each at its longest and each unit at its costliest. With
// these constants the limit can be at most (1048576 - 8192) / 12 = 86698 units; a larger one stops
// the build here.
static_assert(2 * AnnotationRecord::MAX_TEXT_LENGTH * kStoredBytesPerUnit + kOtherFieldsBytes <= kServiceRecordBytes,
              "a note of the longest text and title fits in one record of the service");
static_assert(kStoredBytesPerUnit * (AnnotationRecord::MAX_REFERENCE_LENGTH + AnnotationRecord::MAX_SECTION_LENGTH +
                                     AnnotationRecord::MAX_COLOR_LENGTH + AnnotationRecord::MAX_ID_LENGTH +
                                     4 * AnnotationRecord::MAX_DATE_LENGTH) + 512 <= kOtherFieldsBytes,
              "the other fields, their keys and the record's own punctuation");

}  // namespace

// Writes the count with the digits and grouping of the default locale, 12000 as "12,000" in US
// English, and falls back to plain digits when ICU gives no formatter.
common::String AnnotationRecord::countText(std::size_t count) {
    // ICU calls do nothing when handed a status that already holds an error, so it has to start at
    // zero.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !format) return common::String::fromUtf8(std::to_string(count));
    icu::UnicodeString number;
    format->format(static_cast<std::int64_t>(count), number);
    return common::String(std::u16string(number.getBuffer(), static_cast<std::size_t>(number.length())));
}

// Null and empty are refused here because isOfCharacters lets an empty text through.
bool AnnotationRecord::isValidId(const common::String& id) {
    return !id.isNull() && !id.str().empty() && isOfCharacters(id, MAX_ID_LENGTH, u"-_");
}

// An empty colour is valid: toRecord writes one for an annotation without a colour, and fromRemote
// must accept that record again.
bool AnnotationRecord::isValidColor(const common::String& color) {
    return isOfCharacters(color, MAX_COLOR_LENGTH, u"#-_");
}

// The id is written unchecked, while fromRemote refuses a record whose id fails isValidId, so the
// caller must pass an annotation with a valid one.
RemoteDBDelegate::Fields AnnotationRecord::toRecord(const Annotation& annotation, common::Date syncDate,
                                                   const common::String& replacedEdit, std::optional<common::Date> base) {
    const common::String empty(u"");
    auto orEmpty = [&empty](bool has, const common::String& value) { return has ? value : empty; };
    RemoteDBDelegate::Fields record;
    record[key(Annotation::KEY_TYPE)] = annotation.getType() ? annotation.getType()->getShortText() : common::String(u"0");
    // Texts as they are, blanks included; an absent one as empty, which reads back as absent.
    record[key(Annotation::KEY_TEXT)] = orEmpty(!annotation.getText().isNull(), annotation.getText());
    record[key(Annotation::KEY_TITLE)] = orEmpty(!annotation.getTitle().isNull(), annotation.getTitle());
    record[key(Annotation::KEY_DATE)] = orEmpty(annotation.hasDateModified(), annotation.getDateAsString());
    record[key(Annotation::KEY_COLOR)] = orEmpty(annotation.hasColor(), annotation.getColor());
    // Not done through orEmpty, whose arguments are both evaluated before the call: an annotation
    // without a reference would have its missing reference dereferenced.
    record[key(Annotation::KEY_REFERENCE)] =
        annotation.hasReference() ? annotation.getReference()->getUsfmReferenceString() : empty;
    record[key(Annotation::KEY_SECTION)] = orEmpty(annotation.hasSectionId(), annotation.getSectionId());
    record[key(Annotation::KEY_DELETED)] = common::String(annotation.isDeleted() ? u"true" : u"false");
    record[key(KEY_ID)] = annotation.getId();
    // A throwaway annotation lends its date format, so that the sync date has the same form as the
    // annotation's own date and reads back through Annotation::dateFromString.
    Annotation stamp;
    stamp.setDateModified(syncDate);
    record[key(KEY_SYNC_DATE)] = stamp.getDateAsString();
    // The same moment as the sync date, in the database's format; fromRemote reads it with
    // DBDateFormat::parse, so the two must stay a pair.
    record[key(KEY_SYNC_INSTANT)] = DBDateFormat::format(syncDate) + u"Z";
    // Always written, blank when nothing was replaced: a service that merges writes into the
    // stored record keeps no marker of an earlier write.
    record[key(KEY_REPLACED_EDIT)] = replacedEdit.isNull() ? empty : replacedEdit;
    record[key(KEY_BASE_INSTANT)] = base ? DBDateFormat::format(*base) + u"Z" : empty;
    return record;
}

// On failure returns none and leaves the reason in problem; on success problem is not touched, so
// the returned value is the sign to test, not the text.
std::optional<RemoteAnnotation> AnnotationRecord::fromRemote(const platform::Value& element, common::String& problem) {
    const platform::ValueDictionary* record = element.dictionary();
    if (!record) {
        problem = common::String(u"not a record");
        return std::nullopt;
    }
    // Checked first, since the later problem texts quote the id: by then it is known to be short
    // and of plain characters.
    const auto id = textOf(*record, KEY_ID);
    if (!id || !isValidId(*id)) {
        problem = common::String(u"no valid id");
        return std::nullopt;
    }
    const auto typeText = textOf(*record, Annotation::KEY_TYPE);
    const auto type = typeText ? rizezivor::AnnotationType::fromString(*typeText) : std::nullopt;
    if (!type) {
        problem = common::String(u"no known type in ") + *id;
        return std::nullopt;
    }
    const auto text = presentTextOf(*record, Annotation::KEY_TEXT);
    const auto title = presentTextOf(*record, Annotation::KEY_TITLE);
    const auto section = textOf(*record, Annotation::KEY_SECTION);
    const auto reference = textOf(*record, Annotation::KEY_REFERENCE);
    const auto color = textOf(*record, Annotation::KEY_COLOR);
    // The first field that is too long ends the chain, so problem names just that one before the
    // id is appended. It also runs before the reference is parsed, which bounds the parser's
    // input.
    if (!fitsIn(text, MAX_TEXT_LENGTH, "text", problem) || !fitsIn(title, MAX_TEXT_LENGTH, "title", problem) ||
        !fitsIn(section, MAX_SECTION_LENGTH, "section", problem) ||
        !fitsIn(reference, MAX_REFERENCE_LENGTH, "ref", problem)) {
        problem = problem + u" in " + *id;
        return std::nullopt;
    }
    if (color && !isValidColor(*color)) {
        problem = common::String(u"colour of other characters in ") + *id;
        return std::nullopt;
    }
    auto annotation = std::make_shared<Annotation>(type);
    annotation->setId(*id);
    if (title) annotation->setTitle(*title);
    if (text) annotation->setText(*text);
    if (color) annotation->setColor(*color);
    if (section) annotation->setSectionId(*section);
    // A date that is missing or too long does not reject the record: the annotation stays undated,
    // and the merge counts it and leaves it out.
    const auto date = dateTextOf(*record, Annotation::KEY_DATE);
    if (date) annotation->setDateModified(*date);
    if (reference && common::StringUtils::isNotBlank(*reference)) {
        auto parsed = std::make_shared<rizezivor::Reference>(*reference);
        if (!parsed->hasBookId()) {
            problem = common::String(u"reference naming no book in ") + *id;
            return std::nullopt;
        }
        // Written back in its own form, which may be longer than the text read ("1,2" becomes
        // "1, 2"): a record taken must read again once this device sends it.
        if (parsed->getUsfmReferenceString().str().size() > MAX_REFERENCE_LENGTH) {
            problem = common::String(u"ref longer than 256 as written in ") + *id;
            return std::nullopt;
        }
        annotation->setReference(parsed);
    }
    // A record without this field leaves the new annotation's own default in place.
    if (auto deleted = textOf(*record, Annotation::KEY_DELETED)) {
        annotation->setDeleted(common::StringUtils::getBooleanFromString(*deleted, false));
    }
    RemoteAnnotation result{annotation, std::nullopt};
    // Read separately from the annotation's date: the merge takes its watermark from this value
    // even when the record turns out to be undated or superseded.
    if (auto syncDate = dateTextOf(*record, KEY_SYNC_DATE)) result.syncDate = Annotation::dateFromString(*syncDate);
    // Kept as text rather than parsed, because AnnotationMerge::namesDate first looks for the
    // identical text and only then compares the seconds.
    if (auto replaced = dateTextOf(*record, KEY_REPLACED_EDIT)) result.replacedEdit = *replaced;
    // When this stays none, the merge cannot recognise the record as this device's own upload and
    // judges it by the annotation's date instead.
    if (auto instant = dateTextOf(*record, KEY_SYNC_INSTANT)) result.syncInstant = DBDateFormat::parse(*instant);
    if (auto base = dateTextOf(*record, KEY_BASE_INSTANT)) result.baseInstant = DBDateFormat::parse(*base);
    // The sender's exact text is kept only if it gave a date; otherwise dateText stays as
    // constructed.
    if (date && annotation->hasDateModified()) result.dateText = *date;
    return result;
}

}  // namespace app
