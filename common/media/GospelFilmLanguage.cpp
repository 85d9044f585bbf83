#include "common/media/GospelFilmLanguage.h"

namespace common {

String GospelFilmLanguage::getFilesetId() const {
    return mFilms.isEmpty() ? String(u"") : mFilms.get(0)->getFilesetId();
}

String GospelFilmLanguage::getDisplayName() const {
    // An absent part is written "null", as text joining does elsewhere in the libraries.
    const auto part = [](const String& text) { return text.isNull() ? String(u"null") : text; };
    return part(mName) + u" [" + part(mIsoCode) + u"] (" + part(getFilesetId()) + u")";
}

} // namespace common
