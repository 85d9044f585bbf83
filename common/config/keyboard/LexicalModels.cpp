/*
 * Creates lexical models for the list and finds them again by linear scans over the inherited
 * items.
 */
#include "common/config/keyboard/LexicalModels.h"

namespace common {

std::shared_ptr<LexicalModel> LexicalModels::add(const String& packageFilename) {
    auto model = std::make_shared<LexicalModel>();
    model->setPackageFilename(packageFilename);
    add(model);
    return model;
}

std::shared_ptr<LexicalModel> LexicalModels::getFromId(const String& id) const {
    // A null id is answered before the scan, so it can never match a model that lacks one.
    if (id.isNull()) return nullptr;
    for (const auto& model : mItems) {
        if (model->getLexicalModelId() == id) return model;
    }
    return nullptr;
}

bool LexicalModels::hasLanguage(const String& languageId) const {
    for (const auto& model : mItems) {
        if (model->hasLanguageId() && model->getLanguageId() == languageId) return true;
    }
    return false;
}

} // namespace common
