#include "rizezivor/contents/ContentsScreens.h"

namespace rizezivor {

std::shared_ptr<ContentsScreen> ContentsScreens::add(const common::String& id) {
    auto screen = std::make_shared<ContentsScreen>(id);
    add(screen);
    return screen;
}

std::shared_ptr<ContentsScreen> ContentsScreens::getFromId(const common::String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& screen : *this) {
        if (screen && screen->getId().equalsIgnoreCase(id)) return screen;
    }
    return nullptr;
}

} // namespace rizezivor
