#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/annotations/AnnotationType.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace common {
class JsonObject;
}

namespace rizezivor {

class Reference;

/// One mark the reader put on a chapter: a highlight, a note or a bookmark. Annotations
/// have no equality of their own: two are the same only when they are the same object.
class Annotation {
public:
    Annotation() : mType(AnnotationType::NONE) {}
    explicit Annotation(const std::optional<AnnotationType>& type) : mType(type) {}
    Annotation(const std::optional<AnnotationType>& type, const common::String& color) : mType(type), mColor(color) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(common::String id) { mId = std::move(id); }
    bool hasId() const noexcept;
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }
    const std::optional<AnnotationType>& getType() const noexcept { return mType; }
    void setType(const std::optional<AnnotationType>& type) { mType = type; }
    const common::String& getSectionId() const noexcept { return mSectionId; }
    void setSectionId(common::String sectionId) { mSectionId = std::move(sectionId); }
    bool hasSectionId() const noexcept;
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(common::String title) { mTitle = std::move(title); }
    bool hasTitle() const noexcept;
    const common::String& getText() const noexcept { return mText; }
    void setText(common::String text) { mText = std::move(text); }
    bool hasText() const noexcept;
    const common::String& getColor() const noexcept { return mColor; }
    void setColor(common::String color) { mColor = std::move(color); }
    bool hasColor() const noexcept;
    /// Every ASCII digit of the colour read as one number; 0 when none or too large.
    int getColorAsInt() const;
    const std::optional<common::Date>& getDateModified() const noexcept { return mDateModified; }
    void setDateModified(const std::optional<common::Date>& date) { mDateModified = date; }
    bool hasDateModified() const noexcept { return mDateModified.has_value(); }
    bool isDeleted() const noexcept { return mDeleted; }
    void setDeleted(bool deleted) noexcept { mDeleted = deleted; }

    bool isType(const AnnotationType& type) const noexcept { return mType.has_value() && *mType == type; }

    // Keys of the dictionary form.
    static constexpr std::u16string_view KEY_TYPE = u"type";
    static constexpr std::u16string_view KEY_TEXT = u"text";
    static constexpr std::u16string_view KEY_TITLE = u"title";
    static constexpr std::u16string_view KEY_COLOR = u"color";
    static constexpr std::u16string_view KEY_DATE = u"date";
    static constexpr std::u16string_view KEY_REFERENCE = u"ref";
    static constexpr std::u16string_view KEY_SECTION = u"section";
    static constexpr std::u16string_view KEY_DELETED = u"deleted";

    /// The dictionary form for the local database and the synchronisation: "type" (the short
    /// text; left out for an annotation without a type), then "text", "title", "date",
    /// "color", "ref" and "section" for the fields that are not blank, and "deleted" as the
    /// truth value true for a deleted annotation. The id is never part of it.
    common::JsonObject toMap() const;
    /// Sets the fields whose keys the dictionary holds (see the source for each key's rule);
    /// fields whose keys are missing keep their values.
    void fromMap(const common::JsonObject& map);
    /// The key's value when it is a text; the empty text when it is missing or of another kind.
    static common::String getStringFromMap(const common::JsonObject& map, std::u16string_view key);
    /// The key's truth value; otherwise its text read as yes or no ("yes", "true", "no",
    /// "false" in any letter case), else the default.
    static bool getBooleanFromMap(const common::JsonObject& map, std::u16string_view key, bool defaultValue);

    /// Date text of the dictionary form and the annotations file: local time, US digits.
    static constexpr std::u16string_view DATE_FORMAT = u"yyyy-MM-dd HH:mm:ss";
    /// The point in time of a DATE_FORMAT text in the device's time zone; none for blank
    /// or unreadable text.
    static std::optional<common::Date> dateFromString(const common::String& text);
    /// A new formatter for DATE_FORMAT (US symbols, device time zone) on every call.
    static std::unique_ptr<icu::SimpleDateFormat> getDateFormat();
    /// The date modified as a DATE_FORMAT text; null without a date.
    common::String getDateAsString() const;
    /// Sets the date read from a DATE_FORMAT text; blank or unreadable text changes nothing.
    void setDateModified(const common::String& text);

private:
    common::String mId;
    std::shared_ptr<Reference> mReference;
    std::optional<AnnotationType> mType;
    common::String mSectionId;
    common::String mTitle;
    common::String mText;
    common::String mColor;
    std::optional<common::Date> mDateModified;
    bool mDeleted = false;
};

} // namespace rizezivor
