#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class DocxStyle;
class DocxStyles;
} // namespace common

namespace rizezivor {

/// Content handler of a styles part: each "w:style" becomes a style with its type, id, name,
/// default and custom flags and the few properties the document reader uses. The "w:val" of
/// on/off properties is not read; the document defaults, the latent styles and a table style's
/// table formatting (its formats for parts of the table included) are left aside unread.
class DocxStylesHandler : public common::XmlHandler {
public:
    void setData(std::shared_ptr<common::DocxStyles> data) { mData = std::move(data); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    void startStyle(const common::XmlAttributes& attributes);
    void styleProperty(const common::String& tag, const common::XmlAttributes& attributes);
    static bool isTableFormatting(const common::String& tag);

    std::shared_ptr<common::DocxStyles> mData;
    std::shared_ptr<common::DocxStyle> mCurrentStyle;
};

} // namespace rizezivor
