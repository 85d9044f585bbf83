#include "rizezivor/plans/Plan.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::Image;
using common::String;
using common::StringUtils;

Plan::Plan(const String& id) : mId(id), mImages(u"plan") { mImages.add(); }

void Plan::setPlanFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mObfPlanFilename : mPlanFilename) = filename;
}

bool Plan::hasPlanFilename() const noexcept { return StringUtils::isNotBlank(mPlanFilename); }

std::shared_ptr<Image> Plan::getImage() const {
    for (const auto& image : mImages) {
        if (image->hasFilename()) return mImages.get(0);
    }
    return nullptr;
}

std::shared_ptr<Image> Plan::getOrAddImage(const String& language) {
    const bool noLanguage = StringUtils::isBlank(language);
    for (const auto& image : mImages) {
        if (noLanguage ? !image->hasLanguage() : image->getLanguage() == language) return image;
    }
    if (!mImages.isEmpty()) {
        const auto& first = mImages.get(0);
        if (!first->hasFilename() && !first->hasLanguage()) {
            first->setLanguage(language);
            return first;
        }
    }
    auto image = mImages.add();
    if (!noLanguage) image->setLanguage(language);
    return image;
}

} // namespace rizezivor
