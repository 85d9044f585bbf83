// Reads arbitrary bytes as Vedodurod Burrito metadata. Checks that no text of the records is
// null, that the locale and directions are never blank, that no scope list holds a blank or a
// repeated code, and that the kind lists only hold scoped ingredients of their kind.
#include "rizezivor/parser/burrito/BurritoMetadataParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void requireCodes(const std::vector<common::String>& codes) {
    std::set<std::u16string> seen;
    for (const auto& code : codes) {
        require(common::StringUtils::isNotBlank(code));
        require(seen.insert(code.str()).second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto metadata = rizezivor::BurritoMetadataParser().parse(text);
    require(metadata != nullptr);
    require(!metadata->getFormat().isNull() && !metadata->getIdentification().getName().isNull());
    require(common::StringUtils::isNotBlank(metadata->getMeta().getDefaultLocale()));
    for (const auto& language : metadata->getLanguages()) {
        require(!language->getTag().isNull() && !language->getName().isNull());
        require(common::StringUtils::isNotBlank(language->getScriptDirection()));
    }
    requireCodes(metadata->getFlavorType().getCurrentScope());
    for (const auto& name : metadata->getBookNames()) require(!name->getBookCode().isNull() && !name->getLongName().isNull());
    const auto& ingredients = metadata->getIngredients();
    for (const auto& ingredient : ingredients) requireCodes(ingredient->getScope());
    for (const auto& usfm : ingredients.getUsfmIngredients()) require(usfm->hasScope() && usfm->isUsfm());
    if (auto license = ingredients.getLicenseIngredient()) require(!license->hasScope());
    for (const auto& statement : metadata->getCopyright().getStatements()) require(common::StringUtils::isNotBlank(statement));
    return 0;
}
