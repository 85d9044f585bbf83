#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Image.h"

#include <cstdint>
#include <memory>

namespace common {

/// A list of pictures of one kind (launcher icons, illustrations, ...), in the order added.
/// The kind is "" for a list made without one.
class Images : public ObjectList<Image> {
public:
    using ObjectList<Image>::add;

    Images() = default;
    explicit Images(const String& type) : mType(type) {}
    /// An empty list, then copyFrom of the other.
    Images(const Images& other) : ObjectList<Image>() { copyFrom(&other); }
    /// Takes the other's type and shares its pictures (no copies are made).
    Images& operator=(const Images& other) = default;

    const String& getType() const noexcept { return mType; }

    /// Takes the other's type and appends a copy of each of its pictures behind the ones here;
    /// nothing for a null list.
    void copyFrom(const Images* other);

    /// Appends a new empty picture and returns it.
    std::shared_ptr<Image> add();
    /// The picture of that file name (ignoring case) with its size set to the values, or a new
    /// picture of that name and size appended.
    std::shared_ptr<Image> add(const String& filename, std::int32_t width, std::int32_t height);

    /// The first picture whose file name equals the name ignoring case, extension included;
    /// none for a blank name.
    std::shared_ptr<Image> getImageFromFilename(const String& filename) const;
    /// As getImageFromFilename with both names cut before their extension.
    std::shared_ptr<Image> getImageFromFilenameIgnoringExt(const String& filename) const;
    /// True when getImageFromFilenameIgnoringExt finds a picture: extensions do not count.
    bool hasFilename(const String& filename) const { return getImageFromFilenameIgnoringExt(filename) != nullptr; }
    /// Removes the first picture of that file name (ignoring case, extension included).
    void removeByFilename(const String& filename);
    /// True when a picture has exactly that width and height (-1 is an ordinary height here).
    bool matchingImageExists(std::int32_t width, std::int32_t height) const;

    /// The first picture of that width and, unless the height is -1, that height; none when
    /// there is none.
    std::shared_ptr<Image> getMatchingImage(std::int32_t width, std::int32_t height) const;
    /// The picture wider or taller than each one before it, walked in list order from a width
    /// and height of 0; none when no picture has a positive width or height.
    std::shared_ptr<Image> getBiggest() const;
    /// The first of the widest pictures; none when no picture is wider than 0.
    std::shared_ptr<Image> getLargestImage() const;
    /// The first of the narrowest pictures; none for an empty list.
    std::shared_ptr<Image> getSmallestImage() const;
    /// The first picture narrower than it is high (a square one does not count).
    std::shared_ptr<Image> getFirstPortrait() const;
    /// The first picture wider than it is high, else the last square one, else none.
    std::shared_ptr<Image> getFirstLandscape() const;
    /// Sorts by area (width x height, in 64 bits), smallest first; equal areas keep their order.
    void sortByDimension();

private:
    String mType{u""};
};

} // namespace common
