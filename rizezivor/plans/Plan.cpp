#include "rizezivor/plans/Plan.h"

#include "common/text/StringUtils.h"

#include <limits>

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

std::shared_ptr<Image> Plan::getImage(const String& language) const {
    for (const auto& image : mImages) {
        if (image->hasLanguage() && image->getLanguage() == language) return image;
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

std::shared_ptr<PlanDay> Plan::addDay(std::int32_t n) {
    auto day = std::make_shared<PlanDay>(n);
    mDays.add(day);
    return day;
}

std::shared_ptr<PlanDay> Plan::addDay() {
    if (mDays.isEmpty()) return addDay(1);
    // A file may give the largest day number; the next day keeps it rather than overflow.
    const std::int32_t last = mDays.get(mDays.size() - 1)->getDay();
    return addDay(last == std::numeric_limits<std::int32_t>::max() ? last : last + 1);
}

std::shared_ptr<PlanDay> Plan::getDay(std::int32_t n) const {
    if (n < 1 || n > mDays.size()) return nullptr;
    return mDays.get(n - 1);
}

std::shared_ptr<PlanDay> Plan::getNextUncompletedPlanDay() const {
    for (const auto& day : mDays) {
        if (day && !day->isCompleted()) return day;
    }
    return nullptr;
}

} // namespace rizezivor
