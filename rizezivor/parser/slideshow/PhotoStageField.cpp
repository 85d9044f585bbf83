/*
 * Holds one project line as pairs, the first giving the field's name and value, together with an
 * optional list of items. The list stays null until getItems is called, an item is added or a list
 * is set; the const lookups answer null for it instead of creating it.
 */
#include "rizezivor/parser/slideshow/PhotoStageField.h"

#include "common/features/Feature.h"
#include "rizezivor/parser/slideshow/PhotoStageUtils.h"

namespace rizezivor {

using common::String;

PhotoStageField::PhotoStageField(const String& line) { PhotoStageUtils::addFeaturesFromQueryString(mFeatures, line); }

String PhotoStageField::getName() const { return mFeatures.isEmpty() ? String(u"") : mFeatures.get(0)->getName(); }

String PhotoStageField::getValue() const { return mFeatures.isEmpty() ? String(u"") : mFeatures.get(0)->getValue(); }

void PhotoStageField::setValue(const String& value) {
    if (!mFeatures.isEmpty()) mFeatures.get(0)->setValue(value);
}

bool PhotoStageField::isRelativePath() const { return mFeatures.getIntegerValue(String(u"relativepath")) > 0; }

void PhotoStageField::setRelativePath(bool relative) {
    mFeatures.addOrModify(String(u"relativepath"), String(relative ? u"1" : u"0"));
}

PhotoStageFieldItems& PhotoStageField::getItems() {
    if (!mItems) mItems = std::make_shared<PhotoStageFieldItems>();
    return *mItems;
}

PhotoStageFieldItems::Ptr PhotoStageField::getItem(std::int32_t index) const {
    return mItems ? mItems->getItem(index) : nullptr;
}

void PhotoStageField::setItemValue(std::int32_t index, const String& name, const String& value) {
    if (const auto item = getItem(index)) item->getFeatures().addOrModify(name, value);
}

// Unlike the overload taking an index, this leaves the field's value as it was read.
PhotoStageFieldItems::Ptr PhotoStageField::addItem(const String& line) { return getItems().addItem(line); }

PhotoStageFieldItems::Ptr PhotoStageField::addItem(std::int32_t index) {
    auto item = std::make_shared<PhotoStageFieldItem>(index);
    getItems().add(item);
    // Keeps the first pair in step with the list: files=2 becomes files=3 when a third item is
    // added.
    setValue(getItems().size());
    return item;
}

String PhotoStageField::getAsQueryString() const { return PhotoStageUtils::getAsQueryString(mFeatures); }

} // namespace rizezivor
