#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/GospelFilm.h"
#include "common/text/String.h"

namespace common {

/// One language of the gospel-film catalogue with its films in catalogue order.
class GospelFilmLanguage {
public:
    GospelFilmLanguage() = default;

    const String& getIsoCode() const noexcept { return mIsoCode; }
    void setIsoCode(const String& code) { mIsoCode = code; }
    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getLanguageId() const noexcept { return mLanguageId; }
    void setLanguageId(const String& id) { mLanguageId = id; }

    ObjectList<GospelFilm>& getFilms() noexcept { return mFilms; }
    const ObjectList<GospelFilm>& getFilms() const noexcept { return mFilms; }

    /// The first film's fileset id; "" without films.
    String getFilesetId() const;
    /// "Swahili [swh] (F1)".
    String getDisplayName() const;

private:
    String mIsoCode;
    String mName;
    String mLanguageId;
    ObjectList<GospelFilm> mFilms;
};

} // namespace common
