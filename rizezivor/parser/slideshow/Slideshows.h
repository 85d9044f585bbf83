#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/parser/slideshow/Slideshow.h"

namespace rizezivor {

/// Story slideshows, sortable by the passage they tell.
class Slideshows : public common::ObjectList<Slideshow> {
public:
    /// Orders two slideshows by their reference ranges; one without a range comes after any with one.
    class SlideshowCompare {
    public:
        static int compare(Slideshow& first, Slideshow& second);
    };

    Slideshows() = default;
    /// A stable sort by reference range, slideshows without one last in their order.
    void sortByReference();
};

} // namespace rizezivor
