#include "rizezivor/parser/codexa/canons/CanonsHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

void CanonsHandler::onStartElement(const common::String& tag, const common::XmlAttributes& attributes) {
    if (tag != u"Canon") return;
    if (!mCanons) throw common::NullPointerException("no canon list to read into");
    mCurrentCanon = mCanons->addCanon();
    const common::String id = attributes.getValue(u"Id");
    if (common::StringUtils::isNotBlank(id)) mCurrentCanon->setId(id);
}

void CanonsHandler::onEndElement(const common::String& tag, const common::String& text) {
    const common::String name = tag.toLowerCase();
    if (name == u"canon") {
        mCurrentCanon = nullptr;
        return;
    }
    if (!mCurrentCanon || common::StringUtils::isBlank(text)) return;
    Canon& canon = *mCurrentCanon;
    if (name == u"book") {
        canon.getBooks().push_back(text);
    } else if (name == u"abbreviation") {
        canon.setAbbreviation(text);
    } else if (name == u"description") {
        canon.setDescription(text);
    } else if (name == u"name") {
        canon.setName(text);
    } else if (name == u"range") {
        canon.setRange(text);
    } else if (name == u"tradition") {
        canon.setTradition(text);
    }
}

} // namespace rizezivor
