#pragma once

#include "common/parser/xlsx/XlsxReadLimits.h"
#include "common/parser/xlsx/XlsxRelationships.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of a relationships part (such as "xl/_rels/workbook.xml.rels") into a list of
/// relationships, in document order.
class XlsxRelationshipsParser : public XmlParser {
public:
    XlsxRelationshipsParser() = default;

    void setData(std::shared_ptr<XlsxRelationships> data) { mData = std::move(data); }
    void setLimits(std::shared_ptr<XlsxReadLimits> limits) { mLimits = std::move(limits); }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<XlsxRelationships> mData;
    std::shared_ptr<XlsxReadLimits> mLimits;
};

} // namespace common
