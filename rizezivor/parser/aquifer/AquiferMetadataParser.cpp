/*
 * Turns the JSON text of an Aquifer metadata document into an AquiferMetadata by walking the tree
 * from the root down: the resource record first, then the burrito block, then the articles. Each
 * level has its own function, which looks up fixed keys and passes over nested values that are not
 * the object or array it expects. The resource and licence information are filled in place through
 * references, while licences, articles and localizations are built as new objects and added to
 * their owner once complete. The functions share no state.
 */
#include "rizezivor/parser/aquifer/AquiferMetadataParser.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoMetadataParser.h"

namespace rizezivor {

using common::JsonObject;
using common::String;
using common::StringUtils;

namespace {

/// Calls the setter with the key's text when the key holds one.
template <typename Setter>
void setMetadataText(const JsonObject& object, const char16_t* key, Setter&& set) {
    // Null means there is no text to take, and the field then keeps what it had; an empty text is
    // not null and is stored.
    String value = object.getValueAsString(key);
    if (!value.isNull()) set(value);
}

std::shared_ptr<AquiferLicense> parseNameAndUrl(const JsonObject& object) {
    auto license = std::make_shared<AquiferLicense>();
    setMetadataText(object, u"name", [&](const String& v) { license->setName(v); });
    setMetadataText(object, u"url", [&](const String& v) { license->setUrl(v); });
    return license;
}

/// The bundle block under its own key; documents written to the published resource schema
/// carry it under the schema's key instead, which is read when the first is not an object.
std::shared_ptr<JsonObject> burritoBlockOf(const JsonObject& root) {
    // An object under this key wins even when it has no members; the two blocks are never merged.
    if (auto block = root.getValueAsObject(u"rizezivor_burrito")) return block;
    return root.getValueAsObject(u"scripture_burrito");
}

} // namespace

std::shared_ptr<AquiferMetadata> AquiferMetadataParser::parse(const String& text) const {
    auto metadata = std::make_shared<AquiferMetadata>();
    if (StringUtils::isBlank(text)) return metadata;
    auto root = common::JsonParser().parse(text);
    // Callers always get an object and need no null check, but they cannot tell an unreadable text
    // from a document that has none of the known keys.
    if (!root) return metadata;
    if (auto resource = root->getValueAsObject(u"resource_metadata")) {
        parseResourceMetadata(*resource, metadata->getResourceMetadata());
    }
    // With no block under either key, the empty metadata made together with the object stays in
    // place.
    if (auto burrito = burritoBlockOf(*root)) metadata->setRizezivorBurrito(BurritoMetadataParser().parse(*burrito));
    if (auto articles = root->getValueAsObject(u"article_metadata")) {
        // The member name is not used, since an article is filed under the content_id inside it.
        // Members "a" and "b" that both have content_id "7" give one entry, 7, holding the article
        // from b.
        for (const auto& [key, value] : articles->getKeyValuePairs()) {
            // The article is read completely before it is added, because addArticleMetadata takes
            // the id from it at that moment.
            if (auto article = value.getObject()) metadata->addArticleMetadata(parseArticleMetadata(*article));
        }
    }
    return metadata;
}

// Each key is looked up on its own, so the order of members in the document does not matter, and
// keys not listed here are ignored.
void AquiferMetadataParser::parseResourceMetadata(const JsonObject& object, AquiferResourceMetadataInfo& info) {
    setMetadataText(object, u"aquifer_type", [&](const String& v) { info.setAquiferType(v); });
    setMetadataText(object, u"resource_type", [&](const String& v) { info.setResourceType(v); });
    setMetadataText(object, u"title", [&](const String& v) { info.setTitle(v); });
    setMetadataText(object, u"aquifer_name", [&](const String& v) { info.setAquiferName(v); });
    setMetadataText(object, u"version", [&](const String& v) { info.setVersion(v); });
    setMetadataText(object, u"collection_title", [&](const String& v) { info.setCollectionTitle(v); });
    setMetadataText(object, u"short_name", [&](const String& v) { info.setShortName(v); });
    if (auto license = object.getValueAsObject(u"license_info")) parseLicenseInfo(*license, info.getLicenseInfo());
    setMetadataText(object, u"adaptation_notice", [&](const String& v) { info.setAdaptationNotice(v); });
    setMetadataText(object, u"resource_code", [&](const String& v) { info.setResourceCode(v); });
    setMetadataText(object, u"date_created", [&](const String& v) { info.setDateCreated(v); });
    setMetadataText(object, u"language", [&](const String& v) { info.setLanguage(v); });
    if (auto localizations = object.getValueAsArray(u"localizations")) {
        for (const common::JsonValue& value : *localizations) {
            // Other kinds are skipped, not turned into text: ["eng", 5, "fra"] gives eng and fra.
            if (value.isString()) info.addLocalization(value.getString());
        }
    }
    setMetadataText(object, u"order", [&](const String& v) { info.setOrder(v); });
    setMetadataText(object, u"content_type", [&](const String& v) { info.setContentType(v); });
}

void AquiferMetadataParser::parseLicenseInfo(const JsonObject& object, AquiferLicenseInfo& info) {
    setMetadataText(object, u"title", [&](const String& v) { info.setTitle(v); });
    if (auto copyright = object.getValueAsObject(u"copyright")) {
        setMetadataText(*copyright, u"dates", [&](const String& v) { info.getCopyright().setDates(v); });
        if (auto holder = copyright->getValueAsObject(u"holder")) {
            // The holder is stored by value, so it is read into a temporary licence and copied
            // over. Both texts are written, so a holder with only a name ends with an empty url,
            // whatever it held before.
            auto read = parseNameAndUrl(*holder);
            info.getCopyright().getHolder().setName(read->getName());
            info.getCopyright().getHolder().setUrl(read->getUrl());
        }
    }
    if (auto licenses = object.getValueAsArray(u"licenses")) {
        for (const common::JsonValue& value : *licenses) {
            // One object in the array gives one map, even when it is empty. The order matters,
            // since getLicenseText stops at the first map with the key: for [{"eng": A}, {"eng":
            // B}] it returns A.
            if (auto map = value.getObject()) info.addLicense(parseLicenseMap(*map));
        }
    }
    // Unlike the texts, both switches are assigned on every call, so for a missing key the result
    // is what getValueAsBoolean returns, not the field's initial value.
    info.setShowAdaptationNoticeForEnglish(object.getValueAsBoolean(u"showAdaptationNoticeForEnglish"));
    info.setShowAdaptationNoticeForNonEnglish(object.getValueAsBoolean(u"showAdaptationNoticeForNonEnglish"));
}

AquiferLicenseInfo::LicenseMap AquiferMetadataParser::parseLicenseMap(const JsonObject& object) {
    AquiferLicenseInfo::LicenseMap map;
    for (const auto& [key, value] : object.getKeyValuePairs()) {
        // A key whose value is not an object gets no entry, so a lookup for it goes on to the
        // later maps instead of finding a null licence.
        if (auto license = value.getObject()) map.emplace_back(key, parseNameAndUrl(*license));
    }
    return map;
}

std::shared_ptr<AquiferArticleMetadata> AquiferMetadataParser::parseArticleMetadata(const JsonObject& object) {
    auto article = std::make_shared<AquiferArticleMetadata>();
    setMetadataText(object, u"content_id", [&](const String& v) { article->setContentId(v); });
    // The id is read as text and converted, with 0 as the fallback, so a stored 0 does not show
    // whether the document gave a usable number.
    article->setReferenceId(StringUtils::parseToInt(object.getValueAsString(u"reference_id"), 0));
    setMetadataText(object, u"index_reference", [&](const String& v) { article->setIndexReference(v); });
    if (auto localizations = object.getValueAsObject(u"localizations")) {
        for (const auto& [key, value] : localizations->getKeyValuePairs()) {
            // Here the localizations are an object of objects, not an array of texts as in the
            // resource record. The member names are dropped; the language comes from the key
            // inside each one.
            if (auto localization = value.getObject()) article->addLocalization(parseArticleLocalization(*localization));
        }
    }
    return article;
}

// The content id read here is the localization's own, kept apart from that of the article it is
// added to.
std::shared_ptr<AquiferArticleLocalization> AquiferMetadataParser::parseArticleLocalization(const JsonObject& object) {
    auto localization = std::make_shared<AquiferArticleLocalization>();
    setMetadataText(object, u"content_id", [&](const String& v) { localization->setContentId(v); });
    setMetadataText(object, u"language", [&](const String& v) { localization->setLanguage(v); });
    setMetadataText(object, u"title", [&](const String& v) { localization->setTitle(v); });
    return localization;
}

} // namespace rizezivor
