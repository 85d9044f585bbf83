/*
 * Builds a sidebar around its own element list and takes its category from the opening line's
 * content. The content constructor delegates to the default one, so the list exists and has its
 * type before the category is looked for.
 */
#include "rizezivor/library/Sidebar.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// Group 1 of the first match of "\\cat (.*?)\\cat\*" ('.' stops at line ends), else null.
String findCategory(const String& content) {
    if (content.isNull()) return String();
    static constexpr std::u16string_view kOpen = u"\\cat ";
    static constexpr std::u16string_view kClose = u"\\cat*";
    int from = 0;
    while (true) {
        int open = content.indexOf(kOpen, from);
        if (open < 0) return String();
        int start = open + static_cast<int>(kOpen.size());
        int close = content.indexOf(kClose, start);
        // Without a closing marker after this opening, no later opening can have one either, so
        // the search ends.
        if (close < 0) return String();
        String category = content.substring(start, close);
        if (!category.contains(u'\n') && !category.contains(u'\r')) return category;
        // The pair spans a line end, so the search resumes just past this opening, not past the
        // close: with "\cat a", a line end and "\cat b\cat*", the second opening still yields "b".
        from = open + 1;
    }
}

} // namespace

Sidebar::Sidebar() : Element(String(MARKER), String(u"")), mElements(std::make_shared<Elements>()), mTitle(u"") {
    mElements->setType(String(SIDEBAR_ELEMENTS));
}

Sidebar::Sidebar(const String& content) : Sidebar() {
    String category = findCategory(content);
    if (StringUtils::isNotBlank(category)) mCategory = category;
}

std::shared_ptr<Element> Sidebar::addElement(const String& marker, const String& index, const String& content) {
    auto element = std::make_shared<Element>(marker, StringUtils::removeRTLMarkers(index), content);
    mElements->add(element);
    return element;
}

bool Sidebar::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }
bool Sidebar::hasCategory() const noexcept { return StringUtils::isNotBlank(mCategory); }

} // namespace rizezivor
