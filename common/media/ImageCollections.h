#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Images.h"

#include <memory>

namespace common {

/// The picture lists of an app configuration, one per kind of picture, in the order added.
/// Nothing keeps two lists from having the same kind; lookups take the first.
class ImageCollections : public ObjectList<Images> {
public:
    using ObjectList<Images>::add;

    ImageCollections() = default;

    /// Appends a new empty list of that kind and returns it, even when one exists.
    std::shared_ptr<Images> add(const String& type);
    /// The first list whose kind equals the text exactly; null when none does.
    std::shared_ptr<Images> getImages(const String& type) const;

    /// True when some list holds a picture.
    bool hasImage() const;
    /// True when the first list of that kind holds a picture (later lists of the kind are
    /// not looked at).
    bool hasImage(const String& type) const;
};

} // namespace common
