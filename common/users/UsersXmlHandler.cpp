#include "common/users/UsersXmlHandler.h"

#include "common/text/StringUtils.h"
#include "common/users/Users.h"

namespace common {

void UsersXmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (!mUsers) return;
    if (tag == u"user") {
        mCurrentUser = mUsers->add();
        const String date = attributes.getValue(String(u"date"));
        if (StringUtils::isNotBlank(date)) mCurrentUser->setDateAdded(date, mDates);
    } else if (tag == u"detail" && mCurrentUser) {
        const String code = attributes.getValue(String(u"code"));
        const String value = attributes.getValue(String(u"value"));
        if (!code.isNull() && !value.isNull()) mCurrentUser->addOrModifyDetail(code, value);
    }
}

void UsersXmlHandler::onEndElement(const String& tag, const String& /*text*/) {
    if (tag == u"user") mCurrentUser.reset();
}

void UsersXmlHandler::endDocument() {
    XmlHandler::endDocument();
    if (mUsers) mUsers->removeEmptyUsers();
}

} // namespace common
