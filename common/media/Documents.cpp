#include "common/media/Documents.h"

#include "common/media/Document.h"

namespace common {

std::shared_ptr<Document> Documents::add(const String& filename) {
    auto document = std::make_shared<Document>();
    document->setFilename(filename);
    ObjectList<Document>::add(document);
    return document;
}

std::shared_ptr<Document> Documents::getFromFilename(const String& filename) const {
    if (filename.isNull()) return nullptr;
    for (const auto& document : *this) {
        if (document && !document->getFilename().isNull() && document->getFilename().equalsIgnoreCase(filename)) {
            return document;
        }
    }
    return nullptr;
}

} // namespace common
