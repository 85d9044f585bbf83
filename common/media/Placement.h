#pragma once

#include "common/media/PlacementPosition.h"
#include "common/text/String.h"

#include <optional>

namespace common {

/// Ties a picture or a video to a scripture reference: where it stands relative to the verse,
/// the reference as text and an optional caption.
class Placement {
public:
    Placement() = default;
    Placement(const std::optional<PlacementPosition>& position, const String& reference);

    /// None when the file named a position that does not exist.
    const std::optional<PlacementPosition>& getPosition() const noexcept { return mPosition; }
    void setPosition(const std::optional<PlacementPosition>& position) noexcept { mPosition = position; }

    const String& getReference() const noexcept { return mReference; }
    void setReference(const String& reference) { mReference = reference; }

    const String& getCaption() const noexcept { return mCaption; }
    void setCaption(const String& caption) { mCaption = caption; }
    /// True when the caption is not blank.
    bool hasCaption() const noexcept;

private:
    std::optional<PlacementPosition> mPosition;
    String mReference;
    String mCaption;
};

} // namespace common
