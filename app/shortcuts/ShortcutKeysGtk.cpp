/*
 * Translates the rows of the shortcut table into GTK shortcuts, tests of key presses and key names
 * for a page's script. The keys are read from the table on each call and nothing is kept between
 * calls. An accelerator that GTK cannot parse is skipped in the tests and the page keys, while the
 * row's others still count.
 */
#include "shortcuts/ShortcutKeys.h"

#include <gtk/gtk.h>

namespace app {

// The new shortcut takes over both the parsed trigger and the action, so neither is released here.
void* ShortcutKeys::shortcut(ShortcutAction action, void* gtkAction) {
    const std::string trigger = ShortcutTable::trigger(action);
    return gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger.c_str()), GTK_SHORTCUT_ACTION(gtkAction));
}

bool ShortcutKeys::matches(ShortcutAction action, unsigned keyval, unsigned state) {
    for (const std::string& accelerator : ShortcutTable::accelerators(action)) {
        guint key = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) continue;
        // Both key values are lowered because Shift or Caps Lock turns a letter's value into its
        // capital: Control with "W" still matches "<Control>w".
        if (gdk_keyval_to_lower(key) == gdk_keyval_to_lower(keyval) && (state & modifiers) == modifiers) return true;
    }
    return false;
}

namespace {

/// The name a page's KeyboardEvent gives the key, for the keys the pages take; empty for others.
std::string pageKeyName(guint key) {
    // Keypad Enter and the left-tab key share the names of Return and Tab; a Shift in the
    // accelerator is reported apart, as a flag.
    switch (key) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter: return "Enter";
        case GDK_KEY_Tab:
        case GDK_KEY_ISO_Left_Tab: return "Tab";
        case GDK_KEY_Up: return "ArrowUp";
        case GDK_KEY_Down: return "ArrowDown";
        case GDK_KEY_Left: return "ArrowLeft";
        case GDK_KEY_Right: return "ArrowRight";
        case GDK_KEY_Menu: return "ContextMenu";
        case GDK_KEY_Escape: return "Escape";
        default: break;
    }
    // Appended, not joined to the literal: GCC 12's optimiser warns of an overlap (-Wrestrict)
    // in the literal inserted before a string made in place.
    if (key >= GDK_KEY_F1 && key <= GDK_KEY_F12) return std::string("F").append(std::to_string(key - GDK_KEY_F1 + 1));
    // A key that stands for no character gives 0 here, so it ends with the empty name, as control
    // characters do.
    const gunichar character = gdk_keyval_to_unicode(key);
    if (character < 0x20) return "";
    // The conversion writes at most six bytes and no terminator; the zeroed buffer ends the
    // string.
    char utf8[8] = {};
    g_unichar_to_utf8(character, utf8);
    return utf8;
}

}  // namespace

std::vector<ShortcutKeys::PageKey> ShortcutKeys::pageKeys(ShortcutAction action) {
    std::vector<PageKey> keys;
    for (const std::string& accelerator : ShortcutTable::accelerators(action)) {
        guint key = 0;
        GdkModifierType modifiers = GdkModifierType(0);
        if (!gtk_accelerator_parse(accelerator.c_str(), &key, &modifiers)) continue;
        PageKey page{pageKeyName(key), (modifiers & GDK_CONTROL_MASK) != 0, (modifiers & GDK_ALT_MASK) != 0,
                     (modifiers & GDK_SHIFT_MASK) != 0};
        // An empty name means the page has no use for the key, so it is left out.
        if (!page.key.empty()) keys.push_back(std::move(page));
    }
    return keys;
}

ShortcutKeys::Press ShortcutKeys::pressOf(void* gdkEvent) {
    auto* event = static_cast<GdkEvent*>(gdkEvent);
    const GdkEventType type = gdk_event_get_event_type(event);
    if (type == GDK_BUTTON_PRESS || type == GDK_TOUCH_BEGIN) return Press::Pointer;
    // A modifier pressed alone is not yet a press; the key that follows it is.
    if (type != GDK_KEY_PRESS || gdk_key_event_is_modifier(event)) return Press::None;
    const guint key = gdk_key_event_get_keyval(event);
    // Shift+Tab comes as ISO_Left_Tab on most layouts.
    if (key == GDK_KEY_ISO_Left_Tab) return Press::ShiftTab;
    if (key != GDK_KEY_Tab && key != GDK_KEY_KP_Tab) return Press::OtherKey;
    return (gdk_event_get_modifier_state(event) & GDK_SHIFT_MASK) != 0 ? Press::ShiftTab : Press::Tab;
}

// The keys of the next action are tried first, so a press that fits both gives 1.
int ShortcutKeys::step(ShortcutAction next, ShortcutAction previous, unsigned keyval, unsigned state) {
    if (matches(next, keyval, state)) return 1;
    return matches(previous, keyval, state) ? -1 : 0;
}

}  // namespace app
