#pragma once

#include "common/media/PlacementPosition.h"
#include "common/text/String.h"

#include <memory>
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
    bool hasReference() const noexcept;

    /// What a user of the placement derived from the reference (a parsed reference, say),
    /// kept for reuse; never compared or copied.
    const std::shared_ptr<void>& getObject() const noexcept { return mObject; }
    void setObject(std::shared_ptr<void> object) noexcept { mObject = std::move(object); }
    bool hasObject() const noexcept { return mObject != nullptr; }

    const String& getCaption() const noexcept { return mCaption; }
    void setCaption(const String& caption) { mCaption = caption; }
    /// True when the caption is not blank.
    bool hasCaption() const noexcept;

    /// Same position, the same reference text, and no caption on either side (blank counts as
    /// none) or equal captions. The derived object is not compared.
    bool isEqual(const Placement& other) const;
    bool operator==(const Placement& other) const { return isEqual(other); }

private:
    std::optional<PlacementPosition> mPosition;
    String mReference;
    std::shared_ptr<void> mObject;
    String mCaption;
};

} // namespace common
