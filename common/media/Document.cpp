#include "common/media/Document.h"

#include "common/text/StringUtils.h"

namespace common {

void Document::setFilename(const String& filename, bool obfuscated) {
    if (obfuscated) {
        mObfFilename = filename;
    } else {
        mFilename = filename;
    }
}

bool Document::hasFilename() const noexcept { return StringUtils::isNotBlank(mFilename); }

bool Document::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }

} // namespace common
