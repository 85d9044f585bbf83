/*
 * Builds, once, the call that hands the key table's verse rows to the page script as an object
 * literal. Each row's keys are written as a JSON list and placed under the row's name, which the
 * page script receives as a property.
 */
#include "webpanes/PaneVerseKeys.h"

#include "app/pagescripts/paneVerseKeys.h"
#include "shortcuts/ShortcutKeys.h"

#include "common/writer/PageEscapes.h"

#include <string>
#include <utility>

namespace app {

namespace {

/// The row's keys as the script's list: [{"key": ..., "shift": true}, ...].
std::string keysOf(ShortcutAction action) {
    std::string list;
    for (const ShortcutKeys::PageKey& key : ShortcutKeys::pageKeys(action)) {
        // The first key opens the list and later ones add a comma, which is why an action without
        // keys needs the separate "[]" at the end.
        list += list.empty() ? "[" : ",";
        list += "{\"key\":" + common::PageEscapes::jsonString(common::String::fromUtf8(key.key)).toUtf8();
        list += std::string(",\"control\":") + (key.control ? "true" : "false");
        list += std::string(",\"alt\":") + (key.alt ? "true" : "false");
        list += std::string(",\"shift\":") + (key.shift ? "true" : "false") + "}";
    }
    return list.empty() ? "[]" : list + "]";
}

}  // namespace

const common::String& paneVerseKeysScript() {
    // Built at the first call and kept, so the key table is read just that once.
    static const common::String script = [] {
        const std::pair<const char*, ShortcutAction> rows[] = {{"select", ShortcutAction::VerseSelect},
                                                               {"next", ShortcutAction::VerseSelectNext},
                                                               {"previous", ShortcutAction::VerseSelectPrevious},
                                                               {"actions", ShortcutAction::VerseActions}};
        std::string keys;
        // The opening brace comes from the first row and the closing one is added below, so the
        // table of rows must not be empty.
        for (const auto& [name, action] : rows) keys += std::string(keys.empty() ? "{" : ",") + "\"" + name + "\":" + keysOf(action);
        return common::String::fromUtf8(std::string(pagescripts::paneVerseKeys()) + "(" + keys + "});");
    }();
    return script;
}

}  // namespace app
