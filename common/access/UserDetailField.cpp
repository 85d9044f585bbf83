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

} // namespace common
