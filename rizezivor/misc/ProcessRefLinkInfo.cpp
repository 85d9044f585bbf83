#include "rizezivor/misc/ProcessRefLinkInfo.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

void ProcessRefLinkInfo::addReference(std::shared_ptr<Reference> reference) {
    mReferences.push_back(std::move(reference));
}

} // namespace rizezivor
