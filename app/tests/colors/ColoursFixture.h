#pragma once

// A context over an in-memory library whose styles, colour definitions and themes the test
// sets: no built-in style or colour definition stays, the themes are Normal (current),
// Sepia and Dark, and two collections C01 (current) and C02 are registered. Every collection
// and book style is added by the test.

#include "../support/WiredContext.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/style/Styles.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace platform {
inline void PrintTo(const Color& color, std::ostream* out) {
    *out << "rgba(" << color.red * 255 << ", " << color.green * 255 << ", " << color.blue * 255 << ", "
         << color.alpha << ")";
}
}  // namespace platform

namespace colourstest {

using common::String;

/// An opaque colour from 8-bit channels, as UIColorFromRGB makes it.
inline platform::Color rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1}; }
inline const platform::Color kBlack = rgb(0, 0, 0);
inline const platform::Color kWhite = rgb(255, 255, 255);
inline const platform::Color kGrey{0.5, 0.5, 0.5, 1};

class ColoursFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        wireUp();
        first = library->addBookCollection(u"C01");
        second = library->addBookCollection(u"C02");
        auto& cfg = config();
        cfg.getStyles().clear();
        cfg.getColorDefs().clear();
        cfg.getColorThemes().clear();
        cfg.addColorTheme(u"Normal", true);
        cfg.addColorTheme(u"Sepia");
        cfg.addColorTheme(u"Dark");
        cfg.setCurrentColorTheme(u"Normal");
        wireContext();
        firstBC = std::make_shared<app::BookCollection>(first);
        secondBC = std::make_shared<app::BookCollection>(second);
        context->getBookManager().addBookCollection(firstBC);
        context->getBookManager().addBookCollection(secondBC);
    }
    void TearDown() override { unwire(); }

    rizezivor::Config& config() { return library->getConfig(); }

    void appStyle(const String& name, const String& declarations) { config().getStyles().addStyle(name, declarations); }
    static void collectionStyle(rizezivor::BookCollection& bc, const String& name, const String& declarations) {
        bc.getStylesInfo().getStyles().addStyle(name, declarations);
    }
    /// A colour definition with one value per theme, in the order given.
    void colourDef(const String& name, std::initializer_list<std::pair<const char16_t*, const char16_t*>> values) {
        auto def = config().getColorDefs().add(name);
        for (const auto& [theme, colour] : values) def->addColorMapping(theme, colour);
    }
    /// An app book of the collection with its own styles (which count unless useDefaults).
    std::shared_ptr<app::Book> bookWithStyle(rizezivor::BookCollection& bc, const String& bookId, const String& style,
                                             const String& declarations, bool useDefaults = false) {
        auto libBook = bc.addBook(bookId);
        libBook->getStylesInfo().setUseDefaults(useDefaults);
        libBook->getStylesInfo().getStyles().addStyle(style, declarations);
        return std::make_shared<app::Book>(bc.getId(), context, libBook);
    }

    std::shared_ptr<rizezivor::BookCollection> first;
    std::shared_ptr<rizezivor::BookCollection> second;
    std::shared_ptr<app::BookCollection> firstBC;
    std::shared_ptr<app::BookCollection> secondBC;
};

}  // namespace colourstest
