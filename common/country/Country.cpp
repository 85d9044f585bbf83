#include "common/country/Country.h"

#include "common/text/StringUtils.h"

namespace common {

String Country::getName() const {
    if (!mTranslations) return String(u"");
    String name = mTranslations->getString(Translations::DEFAULT());
    return StringUtils::isBlank(name) ? mTranslations->getFirstText() : name;
}

void Country::setName(const String& name) { getTranslations()->addOrModify(Translations::DEFAULT(), name); }

const std::shared_ptr<Translations>& Country::getTranslations() {
    if (!mTranslations) mTranslations = std::make_shared<Translations>();
    return mTranslations;
}

} // namespace common
