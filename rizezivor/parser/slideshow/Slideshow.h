#pragma once

#include "common/config/Translations.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/slideshow/Slide.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// A story slideshow: its title by language and its slides in showing order.
class Slideshow {
public:
    Slideshow() = default;

    common::ObjectList<Slide>& getSlides() noexcept { return mSlides; }
    const common::ObjectList<Slide>& getSlides() const noexcept { return mSlides; }
    std::shared_ptr<Slide> addSlide();
    const common::String& getFilename() const noexcept { return mFilename; }
    void setFilename(const common::String& filename) { mFilename = filename; }
    const common::String& getPhotostageProjectFilename() const noexcept { return mPhotostageProjectFilename; }
    void setPhotostageProjectFilename(const common::String& filename) { mPhotostageProjectFilename = filename; }
    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    bool isSelected() const noexcept { return mSelected; }
    void setSelected(bool selected) noexcept { mSelected = selected; }

    /// From the first slide's start reference to the chapter and first verse of the last end
    /// reference from that slide on; none when no slide has a start. Kept once computed.
    const std::optional<Reference>& getReferenceRange();

private:
    common::String mFilename;
    common::String mPhotostageProjectFilename;
    common::Translations mTitle;
    common::ObjectList<Slide> mSlides;
    bool mSelected = false;
    std::optional<Reference> mReferenceRange;
};

} // namespace rizezivor
