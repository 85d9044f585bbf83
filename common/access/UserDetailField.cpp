#include "common/access/UserDetailField.h"

namespace common {

void UserDetailField::setInputType(const String& text) {
    mInputType = InputType::fromString(text).value_or(InputType::TEXT);
}

std::shared_ptr<UserDetailListItem> UserDetailField::addListItem(const String& value) {
    auto item = std::make_shared<UserDetailListItem>(value);
    mListItems.add(item);
    return item;
}

void UserDetailField::copyFrom(const UserDetailField* other) {
    if (other == nullptr || other == this) return;
    mInputType = other->mInputType;
    mFieldCode = other->mFieldCode;
    mTitle.copyFrom(&other->mTitle);
    mDescription.copyFrom(&other->mDescription);
    mMaxLength = other->mMaxLength;
    mMinLength = other->mMinLength;
    mRequired = other->mRequired;
    mListItems.clear();
    for (const auto& item : other->mListItems) {
        auto copy = std::make_shared<UserDetailListItem>(item->getValue());
        copy->getDisplayName().copyFrom(&item->getDisplayName());
        mListItems.add(copy);
    }
}

} // namespace common
