/*
 * Joins path parts with "/", adding one after the first part only where it is lacking.
 */
#include "ios/FileUtilsIOS.h"

#include "common/text/Exceptions.h"

namespace ios {

using common::String;

namespace {

String withTrailingSeparator(const String& first) {
    if (first.isNull()) throw common::NullPointerException("fileSep: the first part is null");
    return first.endsWith(u"/") ? first : first + u"/";
}

} // namespace

String FileUtilsIOS::fileSep(const String& a, const String& b) { return withTrailingSeparator(a) + b; }

// The second part is not tested, so "a/", "b/" and "c" give "a/b//c".
String FileUtilsIOS::fileSep(const String& a, const String& b, const String& c) {
    return withTrailingSeparator(a) + b + u"/" + c;
}

} // namespace ios
