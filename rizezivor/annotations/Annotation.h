#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/annotations/AnnotationType.h"

#include <memory>
#include <optional>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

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
    void setId(const common::String& id) { mId = id; }
    bool hasId() const noexcept;
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }
    const std::optional<AnnotationType>& getType() const noexcept { return mType; }
    void setType(const std::optional<AnnotationType>& type) { mType = type; }
    const common::String& getSectionId() const noexcept { return mSectionId; }
    void setSectionId(const common::String& sectionId) { mSectionId = sectionId; }
    bool hasSectionId() const noexcept;
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title; }
    bool hasTitle() const noexcept;
    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }
    bool hasText() const noexcept;
    const common::String& getColor() const noexcept { return mColor; }
    void setColor(const common::String& color) { mColor = color; }
    bool hasColor() const noexcept;
    /// Every ASCII digit of the colour read as one number; 0 when none or too large.
    int getColorAsInt() const;
    const std::optional<common::Date>& getDateModified() const noexcept { return mDateModified; }
    void setDateModified(const std::optional<common::Date>& date) { mDateModified = date; }
    bool hasDateModified() const noexcept { return mDateModified.has_value(); }
    bool isDeleted() const noexcept { return mDeleted; }
    void setDeleted(bool deleted) noexcept { mDeleted = deleted; }

    bool isType(const AnnotationType& type) const noexcept { return mType.has_value() && *mType == type; }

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
