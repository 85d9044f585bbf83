/*
 * Appends the files of a bundle and picks them out by kind. The kind lists go through scopedWhere,
 * which walks the list in order and adds the scope rule, while the licence search looks only at
 * files without a scope. Results are built anew on each call but share the ingredients with this
 * list.
 */
#include "rizezivor/parser/burrito/BurritoIngredients.h"

namespace rizezivor {

std::shared_ptr<BurritoIngredient> BurritoIngredients::addIngredient(const common::String& path) {
    auto ingredient = std::make_shared<BurritoIngredient>();
    ingredient->setPath(path);
    add(ingredient);
    return ingredient;
}

// The template can be defined here rather than in the header because it is private and its callers
// are in this file.
template <typename Test>
BurritoIngredients::List BurritoIngredients::scopedWhere(Test&& test) const {
    List found;
    for (const auto& ingredient : *this) {
        if (ingredient->hasScope() && test(*ingredient)) found.push_back(ingredient);
    }
    return found;
}

BurritoIngredients::List BurritoIngredients::getUsfmIngredients() const {
    return scopedWhere([](const BurritoIngredient& i) { return i.isUsfm(); });
}

BurritoIngredients::List BurritoIngredients::getUsxIngredients() const {
    return scopedWhere([](const BurritoIngredient& i) { return i.isUsx(); });
}

BurritoIngredients::List BurritoIngredients::getMarkdownIngredients() const {
    return scopedWhere([](const BurritoIngredient& i) { return i.isMarkdown(); });
}

BurritoIngredients::List BurritoIngredients::getJsonIngredients() const {
    return scopedWhere([](const BurritoIngredient& i) { return i.isJson(); });
}

BurritoIngredients::List BurritoIngredients::getRizezivorIngredients() const {
    // One pass with both tests keeps USFM and USX files in their mixed list order, which joining
    // the two separate lists would lose.
    return scopedWhere([](const BurritoIngredient& i) { return i.isUsfm() || i.isUsx(); });
}

std::shared_ptr<BurritoIngredient> BurritoIngredients::getLicenseIngredient() const {
    for (const auto& ingredient : *this) {
        if (!ingredient || ingredient->hasScope()) continue;
        // Only the file name counts, so "docs/LICENSE.md" matches too.
        if (ingredient->getFileName().equalsIgnoreCase(u"license.md")) return ingredient;
    }
    return nullptr;
}

} // namespace rizezivor
