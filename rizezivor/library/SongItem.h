#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One entry of a song book's index: the song's number, its title and, optionally, the
/// character under which the printed song book shows it instead of the plain number.
class SongItem {
public:
    SongItem() = default;

    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = title; }
    int getNumber() const noexcept { return mNumber; }
    void setNumber(int number) noexcept { mNumber = number; }
    const common::String& getPublishedCharacter() const noexcept { return mPublishedCharacter; }
    void setPublishedCharacter(const common::String& publishedCharacter) { mPublishedCharacter = publishedCharacter; }

    /// True when the published character is not blank.
    bool hasPublishedCharacter() const noexcept;
    /// The published character when there is one, else the number in ASCII decimal.
    common::String getNumberOrPublishedCharacter() const;

private:
    common::String mTitle;
    int mNumber = 0;
    common::String mPublishedCharacter;
};

} // namespace rizezivor
