#pragma once

#include "common/appdef/ButtonType.h"
#include "common/appdef/ProgressBarType.h"
#include "common/writer/BaseWriter.h"
#include "common/writer/Markup.h"

#include <memory>
#include <vector>

namespace common {

class Styles;

/// Writes one HTML page that shows a message box: title, message lines, progress bar,
/// checkboxes and buttons. The page reports taps by navigating to the link codes
/// "button-" + button id, "checkbox-checked-" / "checkbox-unchecked-" + index and, when
/// the host calls measureHeight(), "measure-height-" + pixels.
class MessageBoxWriter : public BaseWriter {
public:
    /// A set of buttons; each type counts once, the page orders them itself.
    using ButtonTypes = std::vector<ButtonType>;

    explicit MessageBoxWriter(std::shared_ptr<AppDefinition> appDefinition);

    /// A page with plain-text title and message and an OK button.
    String writeMessageAsHtml(const String& title, const String& message);
    /// A page from plain texts, which are escaped. Captions and buttons may be null.
    String writeMessageAsHtml(const String& title, const String& message, const StringList* checkboxCaptions,
                              const ButtonTypes* buttons, ProgressBarType progressType);
    /// A page from markup that the caller vouches for, written unchanged.
    String writeMessageAsHtml(const Markup& title, const Markup& message, const std::vector<Markup>* checkboxCaptions,
                              const ButtonTypes* buttons, ProgressBarType progressType);

private:
    bool isRTL() const;
    void writeCssElements();
    void writeStylesWithLanguage(Styles& styles) const;
    static String getCheckboxImageFilename(bool checked, bool dark);
    String getCheckboxImageFilename(bool checked) const;
    void writeCheckbox(int index, const Markup& caption, bool rtl);
    void addButton(ButtonType buttonType);
    static String getButtonCaption(ButtonType buttonType);
    void writeJavaScriptAtEndOfHtml(ProgressBarType progressType);

    /// The app whose configuration gives direction, fonts, styles and colours. The base's
    /// own app definition stays unset.
    std::shared_ptr<AppDefinition> mApp;
};

} // namespace common
