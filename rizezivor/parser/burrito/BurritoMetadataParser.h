#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/burrito/BurritoMetadata.h"

#include <memory>

namespace common {
class JsonObject;
}

namespace rizezivor {

/// Reads a Vedodurod Burrito metadata document into its records: format, meta block,
/// identification, languages, flavor type, localized book names, ingredients and short
/// copyright statements; every other member is ignored. Texts given per language are resolved
/// to the default locale's, else to the first text of the object in document order. Nothing is
/// reported: a member that is missing or of another JSON kind leaves its field as it was.
/// Holds no state.
class BurritoMetadataParser {
public:
    BurritoMetadataParser() = default;

    /// A blank text, or one without a JSON object, gives empty metadata. Never null.
    std::shared_ptr<BurritoMetadata> parse(const common::String& text) const;
    /// A null object gives empty metadata. Never null.
    std::shared_ptr<BurritoMetadata> parse(const std::shared_ptr<common::JsonObject>& root) const;
    std::shared_ptr<BurritoMetadata> parse(const common::JsonObject& root) const;

    /// The locale's text of a localized object, else its first member that is a text; null
    /// for a null object or one without any text.
    static common::String getLocalizedValue(const common::JsonObject* object, const common::String& locale);

private:
    static void parseMeta(const common::JsonObject& object, BurritoMeta& meta);
    static void parseIdentification(const common::JsonObject& object, const common::String& locale,
                                    BurritoIdentification& identification);
    static void parseLanguages(const common::JsonObject& root, const common::String& locale, BurritoMetadata& metadata);
    static void parseFlavorType(const common::JsonObject& object, BurritoFlavorType& flavorType);
    static void parseFlavor(const common::JsonObject& object, BurritoFlavor& flavor);
    static void parseLocalizedNames(const common::JsonObject& object, const common::String& locale, BurritoBookNames& names);
    static void parseIngredients(const common::JsonObject& object, BurritoIngredients& ingredients);
    static void parseCopyright(const common::JsonObject& object, BurritoCopyright& copyright);
};

} // namespace rizezivor
