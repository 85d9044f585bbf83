#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/parser/burrito/BurritoIngredient.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// The files of a bundle in the order they were added; paths may repeat. The kind lists hold
/// only ingredients that have a scope.
class BurritoIngredients : public common::ObjectList<BurritoIngredient> {
public:
    using List = std::vector<std::shared_ptr<BurritoIngredient>>;

    /// A new ingredient of that path, appended.
    std::shared_ptr<BurritoIngredient> addIngredient(const common::String& path);
    List getUsfmIngredients() const;
    List getUsxIngredients() const;
    List getMarkdownIngredients() const;
    List getJsonIngredients() const;
    /// The USFM and USX ingredients with a scope, in list order.
    List getRizezivorIngredients() const;
    /// The first ingredient without scope whose file name is "license.md" in any letter case;
    /// null when there is none.
    std::shared_ptr<BurritoIngredient> getLicenseIngredient() const;
    bool hasLicenseIngredient() const { return getLicenseIngredient() != nullptr; }

private:
    template <typename Test>
    List scopedWhere(Test&& test) const;
};

} // namespace rizezivor
