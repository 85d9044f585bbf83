#include "common/appdef/AppCompare.h"

#include "common/appdef/AppDefinition.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

/// "group-name" when grouping and the app has a group, else the project name. An absent
/// name counts as the empty one.
String sortKey(const AppDefinition& app, bool sortByGroup) {
    String name = StringUtils::nullToEmpty(app.getProjectName());
    if (sortByGroup && app.hasProjectGroup()) return app.getProjectGroup() + u"-" + name;
    return name;
}

} // namespace

std::int32_t AppCompare::compare(const AppDefinition& a, const AppDefinition& b) const {
    String keyA = sortKey(a, mSortByGroup).toLowerCase();
    String keyB = sortKey(b, mSortByGroup).toLowerCase();
    return keyA.compareTo(keyB);
}

} // namespace common
