/*
 * Converts the modified date to and from text through ReaderDateFormat, making a new formatter for
 * each conversion so that none is shared.
 */
#include "rizezivor/annotations/Annotation.h"

#include "rizezivor/annotations/ReaderDateFormat.h"

namespace rizezivor {

std::unique_ptr<icu::SimpleDateFormat> Annotation::getDateFormat() { return ReaderDateFormat::create(DATE_FORMAT); }

std::optional<common::Date> Annotation::dateFromString(const common::String& text) {
    return ReaderDateFormat::parse(*getDateFormat(), text);
}

common::String Annotation::getDateAsString() const {
    if (!mDateModified) return common::String();
    return ReaderDateFormat::format(*getDateFormat(), *mDateModified);
}

void Annotation::setDateModified(const common::String& text) {
    // fromMap relies on this to keep the earlier date.
    if (auto date = dateFromString(text)) mDateModified = *date;
}

} // namespace rizezivor
