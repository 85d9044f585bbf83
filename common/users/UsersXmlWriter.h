#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

namespace common {

class Users;

/// Writes the users added on one day as a users file: "u-yyyy-MM-dd.xml", a "users" root with
/// one "user" element per user (its "date" attribute the date added) and one "detail"
/// element per value ("code", "value"). Every value reads back exactly: "&" is always
/// escaped, tabs and line breaks become character references and characters that XML
/// cannot hold are left out.
class UsersXmlWriter : public XmlWriter {
public:
    UsersXmlWriter() = default;

    /// The file text of the users in the list whose date added falls on the calendar day of
    /// `day` (device time zone), in list order. Undated users belong to no day.
    String getXml(const Users& list, Date day);
    static String getFilename(Date day);
    /// The text fit for a double-quoted attribute value.
    static String encodeAttribute(const String& text);
};

} // namespace common
