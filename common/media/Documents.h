#pragma once

#include "common/lang/ObjectList.h"

namespace common {

class Document;

/// The document files of an app definition, in the order the definition lists them.
class Documents : public ObjectList<Document> {
public:
    Documents() = default;
};

} // namespace common
