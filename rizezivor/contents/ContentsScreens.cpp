#include "rizezivor/contents/ContentsScreens.h"

namespace rizezivor {

std::shared_ptr<ContentsScreen> ContentsScreens::add(const common::String& id) {
    auto screen = std::make_shared<ContentsScreen>(id);
    add(screen);
    return screen;
}

} // namespace rizezivor
