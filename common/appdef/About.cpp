#include "common/appdef/About.h"

namespace common {

About::About() {
    setEnabled(true);
}

void About::setText(const String& text) {
    mText = text.isNull() ? String(u"") : text;
}

void About::setFilename(const String& filename, bool obfuscated) {
    if (obfuscated) {
        mObfFilename = filename;
    } else {
        mFilename = filename;
    }
}

} // namespace common
