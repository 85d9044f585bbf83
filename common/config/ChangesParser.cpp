/*
 * Fills a caller-supplied list of text change rules from either of two sources. For XML it only
 * supplies the content handler, which appends rules as the elements arrive; for tab-separated
 * lines it splits and appends directly. Both routes write to the same shared list, which must be
 * set before reading starts. They leave rules in different states: those from XML are enabled,
 * those from lines are disabled.
 */
#include "common/config/ChangesParser.h"

#include "common/config/ChangesXmlHandler.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"

namespace common {

// Each call makes a new handler, so a rule or language left open by one parse can't carry into the
// next. A null list is passed on as it is; the handler throws when it meets the first "change"
// element.
std::shared_ptr<XmlHandler> ChangesParser::createHandler() {
    auto handler = std::make_shared<ChangesXmlHandler>();
    handler->setChanges(mChanges);
    return handler;
}

// Without a list this logs an error and returns, where the XML route throws.
void ChangesParser::readFromTabDelimitedLines(const StringList& lines) {
    if (!mChanges) {
        KAV_LOG_ERROR("no list of changes to read into");
        return;
    }
    for (const String& line : lines) {
        const StringList fields = StringUtils::split(line, u'\t');
        // Stricter than Changes::loadFromStrings, which also takes one, two or more than three
        // fields. Here "x⇥y" is skipped, and a blank find text is not filtered out.
        if (fields.size() != 3) continue;
        // The add call returns the rule already in the list, so disabling it here disables the
        // listed rule. It then has no effect in Changes::findAndReplace until something enables
        // it.
        mChanges->add(fields[0], fields[1], fields[2])->setEnabled(false);
    }
}

} // namespace common
