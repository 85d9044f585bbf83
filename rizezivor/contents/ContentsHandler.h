#pragma once

#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <memory>
#include <vector>

namespace rizezivor {

class Contents;
class ContentsItem;
class ContentsItems;
class ContentsScreen;

/// Content handler of the contents file: fills the menu's items (with their sub-items at any
/// depth), screens, titles and features. An item without an id is read into an item that
/// belongs nowhere, so its titles and features reach neither the screen nor the menu.
class ContentsHandler : public common::XmlHandler {
public:
    ContentsHandler() = default;

    void setContents(std::shared_ptr<Contents> contents) { mContents = std::move(contents); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;
    /// Turns the legacy menu feature "show-references" into each reference item's "show-reference".
    void endDocument() override;

private:
    void startItem(const common::XmlAttributes& attributes);
    void startItems();
    void startLink(const common::XmlAttributes& attributes);
    void startLayout(const common::XmlAttributes& attributes);
    void startLayoutCollection(const common::XmlAttributes& attributes);
    void startScreenItem(const common::XmlAttributes& attributes);
    void startFeature(const common::XmlAttributes& attributes);
    void endTitle(const common::String& text);
    void endItems();

    /// An item list being read and the item that owns it (null for the master list).
    struct ItemsLevel {
        ContentsItems* items;
        std::shared_ptr<ContentsItem> owner;
    };

    std::shared_ptr<Contents> mContents;
    std::vector<ItemsLevel> mItemsStack;
    std::shared_ptr<ContentsItem> mCurrentItem;
    std::shared_ptr<ContentsScreen> mCurrentScreen;
    common::String mCurrentLang;
};

} // namespace rizezivor
