#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/GospelFilmLanguage.h"

namespace common {

/// The languages of the gospel-film catalogue; only what a caller adds.
class GospelFilmLanguages : public ObjectList<GospelFilmLanguage> {
public:
    GospelFilmLanguages() = default;

    /// By name without accents, case-sensitively by code unit; equal names of two languages
    /// that both have films by their first films' fileset ids. Equal languages keep their order.
    void sort();
};

} // namespace common
