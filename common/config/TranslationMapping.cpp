#include "common/config/TranslationMapping.h"

namespace common {

void TranslationMapping::copyFrom(const TranslationMapping* other) {
    if (other == this) return;
    mTranslations.clear();
    if (other == nullptr) return;
    mId = other->mId;
    mTranslations.copyFrom(&other->mTranslations);
}

std::shared_ptr<Translation> TranslationMapping::addTranslation(const String& language, const String& text) {
    return mTranslations.addOrModify(language, text);
}

std::shared_ptr<Translation> TranslationMapping::addTranslation(const String& text) {
    return mTranslations.addOrModify(Translations::DEFAULT(), text);
}

} // namespace common
