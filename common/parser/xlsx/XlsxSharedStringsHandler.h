#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxSharedStrings.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of the shared-strings part: each "si" adds one string, the texts of all
/// "t" elements inside it joined in document order (rich-text runs and phonetic runs alike),
/// untrimmed. Element names are compared ignoring case; prefixed names match nothing.
class XlsxSharedStringsHandler : public XmlHandler {
public:
    XlsxSharedStringsHandler() : mCurrentString(u"") {}

    /// The table to fill; without one the strings are read and dropped.
    void setData(std::shared_ptr<XlsxSharedStrings> data) { mData = std::move(data); }
    /// Counts each string; none means no bound.
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    std::shared_ptr<XlsxSharedStrings> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
    String mCurrentString;
};

} // namespace common
