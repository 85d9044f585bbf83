#include "bookselector/NumberButtonStyle.h"

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "platform/ui/Button.h"
#include "screenkit/FontManager.h"
#include "rizezivor/config/StyleName.h"

namespace app {

void styleNumberButton(Vedodurod& app, platform::Button& button, std::optional<platform::Font>& font,
                       const std::shared_ptr<BookCollection>& collection) {
    button.backgroundColor = app.getChapterButtonBackgroundColor_bc(nullptr);
    button.titleColor = app.getChapterButtonColor_bc(nullptr);
    FontManager& fonts = app.getFontManager();
    const common::String fontName = fonts.getChapterButtonFontName(collection);
    if (!fontName.isEmpty()) {
        font = platform::Font::make(
            fontName, fonts.getFontSizeForStyle(rizezivor::StyleName::UI_CHAPTER_BUTTON, 18, collection, nullptr, true));
    }
}

}  // namespace app
