#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxRelationships.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of a relationships part: each "Relationship" element adds its "Id",
/// "Type" and "Target" attributes as written. The type is kept but never tested.
class XlsxRelationshipsHandler : public XmlHandler {
public:
    XlsxRelationshipsHandler() = default;

    /// The list to fill; without one the relationships are read and dropped.
    void setData(std::shared_ptr<XlsxRelationships> data) { mData = std::move(data); }
    /// Counts each relationship; none means no bound.
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    std::shared_ptr<XlsxRelationships> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
};

} // namespace common
