#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>

namespace common {

class Document;

/// The document files of an app definition, in the order the definition lists them.
class Documents : public ObjectList<Document> {
public:
    Documents() = default;

    using ObjectList<Document>::add;
    /// Appends a new document of that plain file name, even when one of the name exists.
    std::shared_ptr<Document> add(const String& filename);

    /// The first document whose plain file name equals the name ignoring case; none otherwise.
    std::shared_ptr<Document> getFromFilename(const String& filename) const;
};

} // namespace common
