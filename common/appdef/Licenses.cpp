#include "common/appdef/Licenses.h"

#include <memory>

namespace common {

void Licenses::add(const String& title, const String& text) {
    add(std::make_shared<License>(title, text));
}

} // namespace common
