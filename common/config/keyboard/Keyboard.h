#pragma once

#include "common/config/keyboard/KeyboardSpaceBarType.h"
#include "common/langcodes/LangCodes.h"
#include "common/text/String.h"

#include <optional>
#include <unordered_map>

namespace common {

/// What an app definition says about one on-screen keyboard package: a map of named
/// properties (ids, names, version, font, ...) and a few settings of the app's own.
///
/// Property getters never give null: an absent key reads as the empty text.
class Keyboard {
public:
    using Properties = std::unordered_map<String, String>;

    static const String PACKAGE_ID;
    static const String LANGUAGE_ID;
    static const String LANGUAGE_NAME;
    static const String KEYBOARD_ID;
    static const String KEYBOARD_NAME;
    static const String KEYBOARD_VERSION;
    static const String KEYBOARD_FONT;
    static const String JAVASCRIPT_FILENAME;
    static const String CUSTOM_HELP_LINK;
    static const String SHOW_HELP_NAV_ITEM;

    /// The asset folder that holds the keyboard packages.
    static const String PACKAGE_CLOUD;
    static const String KEYBOARD_FONT_PREFIX;

    Keyboard() = default;
    virtual ~Keyboard() = default;

    /// The property map itself, for the app definition reader and writer.
    Properties& getProperties() { return mProperties; }
    const Properties& getProperties() const { return mProperties; }
    void put(const String& key, const String& value) { mProperties[key] = value; }
    void remove(const String& key) { mProperties.erase(key); }
    /// The value stored under the key; the empty text when the key is absent.
    String getValue(const String& key) const;

    const String& getPackageFilename() const { return mPackageFilename; }
    void setPackageFilename(const String& filename) { mPackageFilename = filename; }
    /// A language-code list of the keyboard's own; nothing here fills it.
    LangCodes& getLangCodes() { return mLangCodes; }
    const LangCodes& getLangCodes() const { return mLangCodes; }
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    /// None when the app definition named a type that does not exist.
    const std::optional<KeyboardSpaceBarType>& getSpaceBarType() const { return mSpacebarType; }
    void setSpacebarType(std::optional<KeyboardSpaceBarType> type) { mSpacebarType = type; }
    const String& getDisplayName() const { return mDisplayName; }
    void setDisplayName(const String& name) { mDisplayName = name; }

    String getLanguageId() const { return getValue(LANGUAGE_ID); }
    bool hasLanguageId() const;
    String getLanguageName() const { return getValue(LANGUAGE_NAME); }
    bool hasLanguageName() const;
    String getKeyboardId() const { return getValue(KEYBOARD_ID); }
    bool hasKeyboardId() const;
    String getKeyboardName() const { return getValue(KEYBOARD_NAME); }
    bool hasKeyboardName() const;
    String getKeyboardVersion() const { return getValue(KEYBOARD_VERSION); }
    bool hasKeyboardVersion() const;
    String getKeyboardFontName() const { return getValue(KEYBOARD_FONT); }
    bool hasKeyboardFontName() const;
    String getJsFilename() const { return getValue(JAVASCRIPT_FILENAME); }
    void setJsFilename(const String& filename) { put(JAVASCRIPT_FILENAME, filename); }
    String getCustomHelpLink() const { return getValue(CUSTOM_HELP_LINK); }
    bool hasCustomHelpLink() const;

    /// True unless the setting is given and is not "true" (any letter case).
    bool isShowHelpNavItem() const;
    /// Showing is the default, so true removes the setting and false stores "false".
    void setShowHelpNavItem(bool show);

    /// True when keyboard id, name and version and language id and name are all given.
    virtual bool hasRequiredParameters() const;

    /// The keyboard id that a keyboard script assigns to KI, without "Keyboard_"; "" when none.
    static String getKeyboardIdFromJs(const String& script);
    /// The version that a keyboard script assigns to KBVER; "" when none.
    static String getKeyboardVersionFromJs(const String& script);

protected:
    bool hasValue(const String& key) const;

private:
    Properties mProperties;
    String mPackageFilename;
    LangCodes mLangCodes;
    bool mEnabled = false;
    std::optional<KeyboardSpaceBarType> mSpacebarType = KeyboardSpaceBarType::KEYBOARD_NAME;
    String mDisplayName;
};

} // namespace common
