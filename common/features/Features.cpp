/*
 * Keeps an ordered list of named features together with a map from name to the feature last added
 * under it. Typed getters and setters go through get(), which asks the map first and then walks
 * the list; a setter appends a new feature when the name is missing. Map and list share the same
 * objects, so changing a value in place needs no map update, whereas add(), removeAt() and clear()
 * update both.
 */
#include "common/features/Features.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <vector>

namespace common {
namespace {

/// Name and value of one query-string piece; the greedy first group makes the last "=" split.
const Regex& nameValuePattern() {
    // For "a=b=c" the first group is "a=b" and the second "c".
    static const Regex pattern = Regex::compile(String(u"(.*)=(.*)"));
    return pattern;
}

} // namespace

// The base starts empty instead of being copied, so the two lists don't share feature objects.
Features::Features(const Features& other) : ObjectList<Feature>() {
    copyFrom(&other);
}

Features& Features::operator=(const Features& other) {
    copyFrom(&other);
    return *this;
}

void Features::copyFrom(const Features* other) {
    // Take the other's entries first, so copying a list onto itself keeps its content.
    std::vector<Ptr> source;
    if (other != nullptr) source = other->mItems;
    clear();
    // Going through add() rebuilds the map as well; among duplicates the last in list order
    // becomes the one get() finds.
    for (const auto& feature : source) add(feature->getName(), feature->getValue());
}

void Features::initLookup() {
    mLookup = {};
}

std::shared_ptr<Feature> Features::add(const String& name, const String& value) {
    auto feature = std::make_shared<Feature>(name, value);
    mItems.push_back(feature);
    // Overwrites the entry of an earlier feature with this name, which stays in the list but is
    // hidden from get().
    mLookup[name] = feature;
    return feature;
}

std::shared_ptr<Feature> Features::add(const String& name, std::int32_t value) {
    return add(name, String::number(value));
}

std::shared_ptr<Feature> Features::addOrModify(const String& name, const String& value) {
    if (auto feature = get(name)) {
        feature->setValue(value);
        return feature;
    }
    return add(name, value);
}

std::shared_ptr<Feature> Features::addOrModify(const String& name, bool value) {
    return addOrModify(name, StringUtils::booleanToString(value));
}

std::shared_ptr<Feature> Features::get(const String& name) const {
    // A few features are found faster by a walk over the index than by hashing the name.
    if (mLookup.size() <= 4) {
        for (const auto& entry : mLookup) {
            if (entry.first == name) return entry.second;
        }
    } else if (auto it = mLookup.find(name); it != mLookup.end()) {
        return it->second;
    }
    // Reached when the map lacks the name, for instance after removeFeature() dropped it while a
    // duplicate remains; this walk compares current names.
    return findInList(name);
}

std::shared_ptr<Feature> Features::findInList(const String& name) const {
    for (const auto& feature : mItems) {
        if (feature->getName() == name) return feature;
    }
    return nullptr;
}

bool Features::getBooleanValue(const String& name) const {
    auto feature = get(name);
    return feature != nullptr && feature->getBooleanValue();
}

void Features::setBooleanValue(const String& name, bool value) {
    addOrModify(name, value);
}

// Stricter than the features' own rule: the text "on" is stored as false here, though a raw value
// "on" reads as true.
void Features::setBooleanValue(const String& name, const String& text) {
    setBooleanValue(name, StringUtils::getBooleanFromString(text, false));
}

std::int32_t Features::getIntegerValue(const String& name, std::int32_t defaultValue) const {
    auto feature = get(name);
    return feature == nullptr ? defaultValue : feature->getIntegerValue();
}

void Features::setIntegerValue(const String& name, std::int32_t value) {
    addOrModify(name, String::number(value));
}

float Features::getFloatValue(const String& name) const {
    auto feature = get(name);
    return feature == nullptr ? 0.0f : feature->getFloatValue();
}

void Features::setFloatValue(const String& name, float value) {
    auto feature = get(name);
    // The null value is only a placeholder, replaced by the next statement.
    if (feature == nullptr) feature = add(name, String());
    feature->setFloatValue(value);
}

String Features::getValueOrDefault(const String& name, const String& defaultValue) const {
    auto feature = get(name);
    return feature == nullptr ? defaultValue : feature->getValue();
}

std::optional<TimeOfDay> Features::getTime(const String& name) const {
    auto feature = get(name);
    if (feature == nullptr) return std::nullopt;
    return TimeOfDay(feature->getValue());
}

void Features::removeFeature(const String& name) {
    auto feature = get(name);
    if (feature == nullptr) return;
    remove(feature.get());
    // With a=1 and a=2 added in that order, a=2 goes first; get() then finds a=1 by walking the
    // list.
    mLookup.erase(name);
}

void Features::addFromQueryString(const String& query) {
    for (const String& piece : StringUtils::split(query, u'&')) {
        Matcher matcher = nameValuePattern().matcher(piece);
        // Repeated names are kept: "a=1&a=2" appends two features, and get() answers the second.
        if (matcher.find()) add(matcher.group(1), matcher.group(2));
    }
}

bool Features::isEqual(const Features* other) const {
    if (other == nullptr || other->size() != size()) return false;
    // Order plays no part: a=1, b=2 equals b=2, a=1.
    for (const auto& feature : mItems) {
        auto match = other->get(feature->getName());
        if (match == nullptr || match->getValue() != feature->getValue()) return false;
    }
    return true;
}

std::shared_ptr<Feature> Features::removeAt(int index) {
    Ptr feature = ObjectList<Feature>::removeAt(index);
    // By object rather than by name: the feature may have been renamed since it was added.
    std::erase_if(mLookup, [&](const auto& entry) { return entry.second == feature; });
    return feature;
}

void Features::clear() {
    ObjectList<Feature>::clear();
    initLookup();
}

} // namespace common
