#include "rizezivor/contents/ContentsHandler.h"

#include "common/xml/XmlAttributes.h"
#include "rizezivor/contents/Contents.h"

namespace rizezivor {

namespace {

bool isItemOrScreen(const common::String& tag) {
    return tag == u"contents-item" || tag == u"contents-screen";
}

} // namespace

void ContentsHandler::onStartElement(const common::String& tag, const common::XmlAttributes& attributes) {
    if (isItemOrScreen(tag)) {
        ++mItemOrScreenDepth;
    } else if (tag == u"title") {
        mCurrentLang = attributes.getValue(common::String(u"lang"));
    } else if (tag == u"feature" && mContents && !isInsideItemOrScreen()) {
        common::String name = attributes.getValue(common::String(u"name"));
        common::String value = attributes.getValue(common::String(u"value"));
        if (!name.isNull() && !value.isNull()) mContents->getFeatures().addOrModify(name, value);
    }
}

void ContentsHandler::onEndElement(const common::String& tag, const common::String& text) {
    if (isItemOrScreen(tag)) {
        if (mItemOrScreenDepth > 0) --mItemOrScreenDepth;
    } else if (tag == u"title" && mContents && !isInsideItemOrScreen()) {
        mContents->getTitle().add(mCurrentLang, text);
    }
}

} // namespace rizezivor
