#pragma once

#include "common/access/InputType.h"
#include "common/access/UserDetailListItem.h"
#include "common/config/Translations.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace common {

/// One field of the registration form: its code, the kind of input, its title and
/// description by language, whether it must be filled in, and the choices of a list field.
class UserDetailField {
public:
    static constexpr std::int32_t DEFAULT_MIN_LENGTH = 0;
    static constexpr std::int32_t DEFAULT_MAX_LENGTH = 100;

    /// A field of input type "text", not required, with empty texts and no list items.
    explicit UserDetailField(const String& fieldCode) : mFieldCode(fieldCode) {}
    /// A deep copy: the list items are copies too.
    UserDetailField(const UserDetailField& other) : mFieldCode(other.mFieldCode) { copyFrom(&other); }
    UserDetailField& operator=(const UserDetailField& other) {
        copyFrom(&other);
        return *this;
    }

    /// Takes the other's code, input type, texts, flags and limits and copies of its list
    /// items; null changes nothing.
    void copyFrom(const UserDetailField* other);

    const String& getFieldCode() const noexcept { return mFieldCode; }
    void setFieldCode(const String& fieldCode) { mFieldCode = fieldCode; }

    InputType getInputType() const noexcept { return mInputType; }
    void setInputType(InputType type) noexcept { mInputType = type; }
    /// The input type of the text; "text" for a blank or unrecognised one.
    void setInputType(const String& text);

    bool isRequired() const noexcept { return mRequired; }
    void setRequired(bool required) noexcept { mRequired = required; }

    Translations& getTitle() noexcept { return mTitle; }
    const Translations& getTitle() const noexcept { return mTitle; }
    /// Sets the title's default entry.
    void setTitle(const String& title) { mTitle.addOrModifyDefault(title); }

    Translations& getDescription() noexcept { return mDescription; }
    const Translations& getDescription() const noexcept { return mDescription; }
    bool hasDescription() const { return mDescription.hasText(); }

    std::int32_t getMinLength() const noexcept { return mMinLength; }
    void setMinLength(std::int32_t length) noexcept { mMinLength = length; }
    std::int32_t getMaxLength() const noexcept { return mMaxLength; }
    void setMaxLength(std::int32_t length) noexcept { mMaxLength = length; }

    /// Appends a choice with the value and an empty display name, and returns it.
    std::shared_ptr<UserDetailListItem> addListItem(const String& value);
    ObjectList<UserDetailListItem>& getListItems() noexcept { return mListItems; }
    const ObjectList<UserDetailListItem>& getListItems() const noexcept { return mListItems; }
    bool hasListItems() const noexcept { return !mListItems.isEmpty(); }

private:
    String mFieldCode;
    InputType mInputType = InputType::TEXT;
    Translations mTitle;
    Translations mDescription;
    bool mRequired = false;
    std::int32_t mMinLength = DEFAULT_MIN_LENGTH;
    std::int32_t mMaxLength = DEFAULT_MAX_LENGTH;
    ObjectList<UserDetailListItem> mListItems;
};

} // namespace common
