/*
 * Reads and writes a keyboard's named properties and extracts the id and version from the text of
 * a keyboard script. Property reads go through getValue, which turns absent and null entries into
 * the empty text, and the presence tests build on it, so a blank value counts as missing. The
 * script methods are static and store nothing in a keyboard.
 */
#include "common/config/keyboard/Keyboard.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {

const String Keyboard::PACKAGE_ID(u"packageId");
const String Keyboard::LANGUAGE_ID(u"langId");
const String Keyboard::LANGUAGE_NAME(u"langName");
const String Keyboard::KEYBOARD_ID(u"kbId");
const String Keyboard::KEYBOARD_NAME(u"kbName");
const String Keyboard::KEYBOARD_VERSION(u"version");
const String Keyboard::KEYBOARD_FONT(u"font");
const String Keyboard::JAVASCRIPT_FILENAME(u"jsFileName");
const String Keyboard::CUSTOM_HELP_LINK(u"CustomHelpLink");
const String Keyboard::SHOW_HELP_NAV_ITEM(u"showHelpNavItem");
const String Keyboard::PACKAGE_CLOUD(u"cloud");
const String Keyboard::KEYBOARD_FONT_PREFIX(u"font-kb-");

namespace {

/// The first capture of the pattern in the text, or "" when it does not occur.
String firstCapture(const Regex& pattern, const String& text) {
    Matcher matcher = pattern.matcher(text);
    return matcher.find() ? matcher.group(1) : String(u"");
}

} // namespace

String Keyboard::getValue(const String& key) const {
    // Looks the key up with find because indexing the map would insert an entry, which a const
    // method cannot do.
    auto found = mProperties.find(key);
    if (found == mProperties.end() || found->second.isNull()) return String(u"");
    return found->second;
}

bool Keyboard::hasValue(const String& key) const { return StringUtils::isNotBlank(getValue(key)); }

bool Keyboard::hasLanguageId() const { return hasValue(LANGUAGE_ID); }
bool Keyboard::hasLanguageName() const { return hasValue(LANGUAGE_NAME); }
bool Keyboard::hasKeyboardId() const { return hasValue(KEYBOARD_ID); }
bool Keyboard::hasKeyboardName() const { return hasValue(KEYBOARD_NAME); }
bool Keyboard::hasKeyboardVersion() const { return hasValue(KEYBOARD_VERSION); }
bool Keyboard::hasKeyboardFontName() const { return hasValue(KEYBOARD_FONT); }
bool Keyboard::hasCustomHelpLink() const { return hasValue(CUSTOM_HELP_LINK); }

bool Keyboard::isShowHelpNavItem() const {
    String value = getValue(SHOW_HELP_NAV_ITEM);
    // An absent or blank setting means shown; a value such as "no" hides the item just as "false"
    // does.
    return StringUtils::isBlank(value) || value.equalsIgnoreCase(String(u"true"));
}

void Keyboard::setShowHelpNavItem(bool show) {
    if (show) {
        remove(SHOW_HELP_NAV_ITEM);
    } else {
        put(SHOW_HELP_NAV_ITEM, String(u"false"));
    }
}

// The font, script file name and help link are not required. Subclasses may override this test.
bool Keyboard::hasRequiredParameters() const {
    return hasKeyboardId() && hasKeyboardName() && hasKeyboardVersion() && hasLanguageId() && hasLanguageName();
}

String Keyboard::getKeyboardIdFromJs(const String& script) {
    static const Regex kKeyboardId = Regex::compile(String(u"KI=\"(\\w+)\""));
    // A script containing KI="Keyboard_my_id" gives "my_id". The quoted text must consist of word
    // characters only, so an id with a hyphen gives the empty text.
    return firstCapture(kKeyboardId, script).replace(u"Keyboard_", u"");
}

String Keyboard::getKeyboardVersionFromJs(const String& script) {
    // Only digits and dots may stand between the quotes: KBVER="1.2" gives "1.2", but KBVER="1.2b"
    // gives the empty text.
    static const Regex kKeyboardVersion = Regex::compile(String(u"KBVER=\"([0-9.]+)\""));
    return firstCapture(kKeyboardVersion, script);
}

} // namespace common
