/*
 * Builds find-and-replace rules and runs a text through them. The add overloads create a shared
 * rule, append it through the add inherited from the list, and return the same pointer, so the
 * caller can go on configuring the rule that is now listed. Loading from lines ends in the
 * three-text add, so its rules are made the same way as those added one at a time. Replacement
 * then walks the list in order, which makes the order of adding part of the result.
 */
#include "common/config/Changes.h"

#include "common/text/StringUtils.h"

namespace common {

std::shared_ptr<Change> Changes::add(const String& name) {
    auto change = std::make_shared<Change>(name);
    add(change);
    return change;
}

std::shared_ptr<Change> Changes::add(const String& name, const String& find, const String& replace) {
    auto change = std::make_shared<Change>(name, find, replace);
    add(change);
    return change;
}

// Works on its own copy of the text and feeds each result to the next rule. With the rules "a" to
// "b" and then "b" to "c", the text "a" ends as "c"; with the two swapped it ends as "b". An empty
// list, or one with every rule disabled, returns the text as it came.
String Changes::findAndReplace(const String& text, std::int32_t flags) {
    String result = text;
    for (const auto& change : mItems) {
        if (change->isEnabled()) result = change->findAndReplace(result, flags);
    }
    return result;
}

void Changes::loadFromStrings(const StringList& lines) {
    for (const String& line : lines) {
        const StringList fields = StringUtils::split(line, u'\t');
        String name;
        String find;
        String replace(u"");
        // The field count decides what the first field means: in "x⇥y" it is the find text, in
        // "n⇥x⇥y" it is the name. With no fields at all the find text stays empty and the line is
        // dropped below.
        if (fields.size() == 1) {
            find = fields[0];
        } else if (fields.size() == 2) {
            find = fields[0];
            replace = fields[1];
        } else if (fields.size() >= 3) {
            name = fields[0];
            find = fields[1];
            replace = fields[2];
        }
        // Only the find text is tested. An empty replacement is accepted, and such a rule deletes
        // what it finds.
        if (StringUtils::isNotBlank(find)) add(name, find, replace);
    }
}

} // namespace common
