#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/dbl/DblContentItems.h"

namespace rizezivor {

/// One publication of a bundle: its id, whether it is the default one, its descriptions and
/// its structure (which file holds which book).
class DblPublication {
public:
    DblPublication(const common::String& id, bool isDefault) : mId(id), mDefault(isDefault) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& value) { mId = value; }
    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool value) noexcept { mDefault = value; }
    const common::String& getDescription() const noexcept { return mDescription; }
    void setDescription(const common::String& value) { mDescription = value; }
    const common::String& getDescriptionLocal() const noexcept { return mDescriptionLocal; }
    void setDescriptionLocal(const common::String& value) { mDescriptionLocal = value; }
    DblContentItems& getStructure() noexcept { return mStructure; }
    const DblContentItems& getStructure() const noexcept { return mStructure; }

private:
    common::String mId;
    bool mDefault;
    common::String mDescription;
    common::String mDescriptionLocal;
    DblContentItems mStructure;
};

} // namespace rizezivor
