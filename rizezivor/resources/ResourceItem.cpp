#include "rizezivor/resources/ResourceItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::StringUtils;

void ResourceItem::setId(const common::String& id) { mId = StringUtils::parseToInt(id, 0); }
void ResourceItem::setReferenceId(const common::String& id) { mReferenceId = StringUtils::parseToInt(id, 0); }
bool ResourceItem::hasName() const noexcept { return StringUtils::isNotBlank(mName); }

const std::shared_ptr<Elements>& ResourceItem::getElements() {
    if (!mElements) {
        mElements = std::make_shared<Elements>();
        mElements->setType(common::String(RESOURCE_ELEMENTS));
    }
    return mElements;
}

} // namespace rizezivor
