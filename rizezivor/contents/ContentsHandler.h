#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace rizezivor {

class Contents;

/// Content handler of the contents file. It fills the menu's own title entries and
/// features; elements inside a menu item or a screen are passed over until the item and
/// screen model exists.
class ContentsHandler : public common::XmlHandler {
public:
    ContentsHandler() = default;

    void setContents(std::shared_ptr<Contents> contents) { mContents = std::move(contents); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    /// True while the parse is inside a menu item or a screen, whose titles and features
    /// are not the menu's.
    bool isInsideItemOrScreen() const noexcept { return mItemOrScreenDepth > 0; }

    std::shared_ptr<Contents> mContents;
    common::String mCurrentLang;
    int mItemOrScreenDepth = 0;
};

} // namespace rizezivor
