/*
 * Keeps the screens findable by id and numbers those that arrive without one.
 */
#include "rizezivor/contents/ContentsScreens.h"

namespace rizezivor {

void ContentsScreens::add(Ptr screen) {
    common::ObjectList<ContentsScreen>::add(screen);
    // The screen is already in the list here, but getFromId passes over blank ids, so it cannot
    // match itself.
    if (screen && !screen->hasId()) screen->setId(getUniqueId());
}

common::String ContentsScreens::getUniqueId() const {
    // With ids "1" and "3" taken, the result is "2".
    for (int n = 1;; ++n) {
        common::String id = common::String::number(n);
        if (!getFromId(id)) return id;
    }
}

std::shared_ptr<ContentsScreen> ContentsScreens::add(const common::String& id) {
    auto screen = std::make_shared<ContentsScreen>(id);
    add(screen);
    return screen;
}

std::shared_ptr<ContentsScreen> ContentsScreens::getFromId(const common::String& id) const {
    if (id.isNull()) return nullptr;
    for (const auto& screen : *this) {
        if (screen && screen->hasId() && screen->getId().equalsIgnoreCase(id)) return screen;
    }
    return nullptr;
}

} // namespace rizezivor
