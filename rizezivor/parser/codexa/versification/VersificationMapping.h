#pragma once

#include "common/lang/ObjectList.h"

#include <memory>

namespace rizezivor {

class Reference;

/// Verses of this versification (reference 1) and the matching verses of the original
/// versification (reference 2); fixed at construction.
class VersificationMapping {
public:
    VersificationMapping(std::shared_ptr<Reference> reference1, std::shared_ptr<Reference> reference2)
        : mRef1(std::move(reference1)), mRef2(std::move(reference2)) {}

    const std::shared_ptr<Reference>& getReference1() const noexcept { return mRef1; }
    const std::shared_ptr<Reference>& getReference2() const noexcept { return mRef2; }

private:
    std::shared_ptr<Reference> mRef1;
    std::shared_ptr<Reference> mRef2;
};

/// The mappings of one book in the order added.
class VersificationMappings : public common::ObjectList<VersificationMapping> {
public:
    using common::ObjectList<VersificationMapping>::add;
    /// Makes a mapping of the two references, appends it and returns it.
    std::shared_ptr<VersificationMapping> add(std::shared_ptr<Reference> reference1,
                                              std::shared_ptr<Reference> reference2) {
        auto mapping = std::make_shared<VersificationMapping>(std::move(reference1), std::move(reference2));
        add(mapping);
        return mapping;
    }
    /// Appends all mappings of the other list in their order (the objects are shared).
    void add(const VersificationMappings& other) {
        for (const auto& mapping : other) add(mapping);
    }
};

} // namespace rizezivor
