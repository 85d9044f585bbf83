#include "common/access/UserDetailFields.h"

namespace common {

std::shared_ptr<UserDetailField> UserDetailFields::add(const String& title, const String& fieldCode) {
    auto field = std::make_shared<UserDetailField>(fieldCode);
    field->setTitle(title);
    add(field);
    return field;
}

void UserDetailFields::copyFrom(const UserDetailFields* other) {
    if (other == this) return;
    std::vector<Ptr> copies;
    if (other != nullptr) {
        for (const auto& field : *other) copies.push_back(std::make_shared<UserDetailField>(*field));
    }
    clear();
    for (auto& copy : copies) add(std::move(copy));
}

} // namespace common
