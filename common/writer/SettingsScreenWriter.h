#pragma once

#include "common/writer/BaseWriter.h"

#include <memory>

namespace common {

class Styles;
class UserPreferenceSetting;

/// Writes the settings screen (every user-preference setting with its title, value or
/// summary and checkbox) and the list selector of one list setting. The pages report taps
/// by navigating to "I-" + setting index and "L-" + entry index, once per tap, and offer
/// changeCheckbox, changeSummary and changeRadioButton to the host.
///
/// Both pages store the default value into a setting whose value is unset.
class SettingsScreenWriter : public BaseWriter {
public:
    explicit SettingsScreenWriter(std::shared_ptr<AppDefinition> appDefinition);
    SettingsScreenWriter(std::shared_ptr<AppDefinition> appDefinition, bool allowGlossboard);

    String writeSettingsScreen();
    /// The list selector of a list setting; a setting without entries gives a page with
    /// the title only.
    String writeListSelector(UserPreferenceSetting& setting);

private:
    bool isRTL() const;
    void writeHead();
    void writeCssElements();
    void writeStylesWithLanguage(Styles& styles) const;
    String getCheckboxImageFilename(bool checked) const;
    String getRadioButtonImageFilename(bool checked) const;
    void writeSetting(UserPreferenceSetting& setting, int index, bool firstInGroup, bool rtl);
    String getSummary(const UserPreferenceSetting& setting, bool& hasSummary) const;
    void writeListEntry(const String& entry, int index, bool checked, bool rtl);
    /// A page function that shows the checked or unchecked picture of element idPrefix + index.
    void addPictureSwitch(const char16_t* function, const char16_t* idPrefix, const String& checked,
                          const String& unchecked);
    void writeJavaScriptAtEndOfSettingsScreen();
    void writeJavaScriptAtEndOfListSelector();
    static void fillInValue(UserPreferenceSetting& setting);

    /// The app whose settings, configuration, fonts, styles and colours are used. The
    /// base's own app definition stays unset.
    std::shared_ptr<AppDefinition> mApp;
    /// Whether a RESIZE_KEYBOARD setting shows its value.
    bool allowGlossboard = true;
};

} // namespace common
