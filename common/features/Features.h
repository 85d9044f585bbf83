#pragma once

#include "common/dates/TimeOfDay.h"
#include "common/features/Feature.h"
#include "common/lang/ObjectList.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace common {

/// The features of one object of the app definition (the app, a book collection, a book, a
/// quiz, ...), in the order of the file, with a lookup by exact name.
///
/// The list may hold several features of one name: add() appends another one, while
/// addOrModify() and the typed setters change the one that get() finds. The lookup map holds,
/// per name, the feature most recently added through this class; get() falls back to a walk
/// of the list for features that reached it otherwise. A missing feature reads as false, 0 or
/// the empty text.
class Features : public ObjectList<Feature> {
public:
    using ObjectList<Feature>::add;
    using ObjectList<Feature>::get;

    Features() = default;
    /// A deep copy: new feature objects with the same names and values.
    Features(const Features& other);
    Features& operator=(const Features& other);

    /// Replaces the content by new features with the names and values of the other list, in
    /// its order; a null other leaves the list empty.
    void copyFrom(const Features* other);
    /// Replaces the lookup map by an empty one; the list is untouched.
    void initLookup();

    /// Appends a new feature and maps the name to it; an existing feature of that name stays.
    std::shared_ptr<Feature> add(const String& name, const String& value);
    std::shared_ptr<Feature> add(const String& name, std::int32_t value);
    /// Sets the value of the feature that get() finds, or adds one.
    std::shared_ptr<Feature> addOrModify(const String& name, const String& value);
    std::shared_ptr<Feature> addOrModify(const String& name, const char16_t* value) {
        return addOrModify(name, String(value));
    }
    std::shared_ptr<Feature> addOrModify(const String& name, bool value);

    /// The most recently added feature of that name, else the first in the list; null when none.
    std::shared_ptr<Feature> get(const String& name) const;
    /// True when the feature exists, whatever its value.
    bool featureExists(const String& name) const { return get(name) != nullptr; }
    /// True only when the feature exists and its value is true by the features' truth rule.
    bool hasFeature(const String& name) const { return getBooleanValue(name); }

    bool getBooleanValue(const String& name) const;
    void setBooleanValue(const String& name, bool value);
    /// The text is read as yes/no: "true" or "yes" in any case give true, anything else false.
    void setBooleanValue(const String& name, const String& text);
    void setBooleanValue(const String& name, const char16_t* text) { setBooleanValue(name, String(text)); }

    std::int32_t getIntegerValue(const String& name) const { return getIntegerValue(name, 0); }
    /// The default only when the feature is missing; a present value that is no number gives 0.
    std::int32_t getIntegerValue(const String& name, std::int32_t defaultValue) const;
    void setIntegerValue(const String& name, std::int32_t value);

    float getFloatValue(const String& name) const;
    void setFloatValue(const String& name, float value);

    void setValue(const String& name, const String& value) { addOrModify(name, value); }
    /// The value; the empty text when the feature is missing.
    String getValue(const String& name) const { return getValueOrDefault(name, String(u"")); }
    /// The value of a present feature, even when it is empty or null; else the default.
    String getValueOrDefault(const String& name, const String& defaultValue) const;
    /// The first "hh:mm" of the value as a time of day; none when the feature is missing.
    std::optional<TimeOfDay> getTime(const String& name) const;

    /// Removes the feature that get() finds and takes the name out of the lookup map, so a
    /// remaining feature of the same name is then found by the list walk.
    void removeFeature(const String& name);

    /// Adds the pairs of a text "name=value&name=value" with add(), in order: nothing is
    /// trimmed or percent-decoded, a piece without "=" adds nothing, and a piece with several
    /// splits at the last one.
    ///
    /// Never feed this from a deep link or any other text from outside the publication:
    /// it would let whoever crafts the link switch the app's features.
    void addFromQueryString(const String& query);

    /// Same size, and every feature of this list has a feature of the same name and exactly
    /// the same value in the other one (found by get()). False for a null other.
    bool isEqual(const Features* other) const;

    /// Removing entries through the general list operations also drops them from the lookup
    /// map, so get() never answers a feature that is no longer in the list.
    std::shared_ptr<Feature> removeAt(int index) override;
    void clear() override;

private:
    std::shared_ptr<Feature> findInList(const String& name) const;

    std::unordered_map<String, std::shared_ptr<Feature>> mLookup;
};

} // namespace common
