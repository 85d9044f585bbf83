#pragma once

#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <cstdint>
#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

class Annotation;
class Annotations;

/// The content handler of the annotations file: appends one annotation per "annotation"
/// element that has a type attribute, with a reference rebuilt from the root element and
/// the section id.
class AnnotationsHandler : public common::XmlHandler {
public:
    explicit AnnotationsHandler(std::shared_ptr<Annotations> annotations);
    ~AnnotationsHandler() override;

    void setAnnotations(std::shared_ptr<Annotations> annotations) { mAnnotations = std::move(annotations); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

    /// Every backslash followed by "n" as a line feed, then the escaped code units of the
    /// writer (see ReaderXmlText); nothing else changes.
    static common::String decodeText(const common::String& text);

private:
    void startAnnotation(const common::XmlAttributes& attributes);

    std::shared_ptr<Annotations> mAnnotations;
    std::shared_ptr<Annotation> mCurrentAnnotation;
    common::String mBookCollectionId;
    common::String mBookId;
    std::int32_t mChapterNumber = 0;
    std::unique_ptr<icu::SimpleDateFormat> mDateFormat;
};

} // namespace rizezivor
