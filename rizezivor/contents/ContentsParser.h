#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class Contents;

/// The reader of the contents file: give it the menu to fill (setContents) and the UTF-8
/// input (setInputStream), then parse. It adds to what the menu already holds. An XML error
/// gives false, with the reason in getErrorMessage; what was read before it stays.
class ContentsParser : public common::XmlParser {
public:
    ContentsParser() = default;

    void setContents(std::shared_ptr<Contents> contents) { mContents = std::move(contents); }
    const std::shared_ptr<Contents>& getContents() const noexcept { return mContents; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<Contents> mContents;
};

} // namespace rizezivor
