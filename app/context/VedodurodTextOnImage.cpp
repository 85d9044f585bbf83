// The application context's share of text over a picture: what the editor is to show.

#include "context/Vedodurod.h"

#include "container/ContainerAppSupport.h"
#include "sharing/IMRConfig.h"

namespace app {

// The editor reads its settings from one shared object, so all six fields are assigned on every
// call, and an absent value replaces what the previous picture left there.
void Vedodurod::prepareTextOnImage(const std::optional<common::String>& text,
                                   const std::optional<common::String>& reference,
                                   const std::optional<common::String>& link, bool rtl, const common::String& fontName,
                                   const std::shared_ptr<BookCollection>& collection) {
    lastVerseOnImageBC = collection;
    IMRConfig& editor = IMRConfig::instance();
    // An absent optional and one holding a null string both become an empty text, so the reference
    // and link given to the editor are never null.
    auto orEmpty = [](const std::optional<common::String>& value) {
        return value && !value->isNull() ? *value : common::String(u"");
    };
    editor.text = trimTrailingComma(orEmpty(text));
    editor.reference = orEmpty(reference);
    editor.link = orEmpty(link);
    editor.rtl = rtl;
    editor.defaultFont = fontName.isNull() ? common::String(u"") : fontName;
    editor.containerApp = ContainerAppSupport::sharedInstance().isContainerApp();
}

}  // namespace app
