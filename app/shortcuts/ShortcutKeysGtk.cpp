#include "shortcuts/ShortcutKeys.h"

#include <gtk/gtk.h>

namespace app {

void* ShortcutKeys::shortcut(ShortcutAction action, void* gtkAction) {
    const std::string trigger = ShortcutTable::trigger(action);
    return gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger.c_str()), GTK_SHORTCUT_ACTION(gtkAction));
}

bool ShortcutKeys::matches(ShortcutAction action, unsigned keyval, unsigned state) {
    for (const std::string& accelerator : ShortcutTable::accelerators(action)) {
        guint key = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) continue;
        if (gdk_keyval_to_lower(key) == gdk_keyval_to_lower(keyval) && (state & modifiers) == modifiers) return true;
    }
    return false;
}

int ShortcutKeys::step(ShortcutAction next, ShortcutAction previous, unsigned keyval, unsigned state) {
    if (matches(next, keyval, state)) return 1;
    return matches(previous, keyval, state) ? -1 : 0;
}

}  // namespace app
