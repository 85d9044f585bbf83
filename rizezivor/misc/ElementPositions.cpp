#include "rizezivor/misc/ElementPositions.h"

#include "common/text/StringUtils.h"

#include <memory>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

bool sameId(const String& elementId, const String& id) {
    return !elementId.isNull() && !id.isNull() && elementId.equalsIgnoreCase(id);
}

} // namespace

void ElementPositions::add(const String& id, std::int32_t pos) {
    common::ObjectList<ElementPosition>::add(std::make_shared<ElementPosition>(id, pos));
}

std::int32_t ElementPositions::getPreviousPos(std::int32_t pos) const {
    std::int32_t previous = 0;
    for (const auto& element : *this) {
        if (element->getPos() > pos) break;
        previous = element->getPos();
    }
    return previous;
}

String ElementPositions::getNearestElementId(std::int32_t pos, bool versesOnly) const {
    for (const auto& element : *this) {
        if (element->getPos() <= pos) continue;
        if (versesOnly && !StringUtils::startsWithDigit(element->getId())) continue;
        return element->getId();
    }
    return String();
}

std::int32_t ElementPositions::getPositionOfElement(const String& id) const {
    std::int32_t result = -1;
    for (const auto& element : *this) {
        if (sameId(element->getId(), id)) result = element->getPos();
    }
    return result;
}

bool ElementPositions::hasElementId(const String& id) const {
    for (const auto& element : *this) {
        if (sameId(element->getId(), id)) return true;
    }
    return false;
}

} // namespace rizezivor
