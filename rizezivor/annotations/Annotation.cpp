/*
 * Tells whether an annotation's text fields hold more than blank text, the test by which toMap
 * leaves out text, title, colour and section.
 */
#include "rizezivor/annotations/Annotation.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::StringUtils;

bool Annotation::hasId() const noexcept { return StringUtils::isNotBlank(mId); }
bool Annotation::hasSectionId() const noexcept { return StringUtils::isNotBlank(mSectionId); }
bool Annotation::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }
bool Annotation::hasText() const noexcept { return StringUtils::isNotBlank(mText); }
bool Annotation::hasColor() const noexcept { return StringUtils::isNotBlank(mColor); }
// AnnotationCompare sorts by this number in its colour order.
int Annotation::getColorAsInt() const { return StringUtils::getIntFromString(mColor); }

} // namespace rizezivor
