#include "common/access/UserDetailFields.h"

namespace common {

std::shared_ptr<UserDetailField> UserDetailFields::add(const String& title, const String& fieldCode) {
    auto field = std::make_shared<UserDetailField>(fieldCode);
    field->setTitle(title);
    add(field);
    return field;
}

} // namespace common
