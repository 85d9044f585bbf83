// The GTK part of the verse grid: a grid of fixed-size verse buttons (NumberGridGtk), refilled
// when the model reloads; Escape closes the selection as Cancel does. The test build reports
// where each verse's button is drawn.

#include "bookselector/VerseCollectionViewController.h"

#include "bookselector/NumberGridGtk.h"
#include "books/Book.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>

namespace app {

namespace widgets = platform::widgets;

struct VerseCollectionViewController::Native {
    std::unique_ptr<NumberGridGtk> grid;
    std::vector<VerseCollectionViewCell> cells;
    int filledAt = -1;

    /// The chapter, its verse buttons by name and where each is, for the window tests.
    static platform::WidgetReport::Fields describe(const VerseCollectionViewController& screen) {
        using platform::WidgetReport;
        const auto& shown = screen.mNative->grid->buttonWidgets();
        WidgetReport::Fields fields{
            WidgetReport::value("book", screen.currentBook ? screen.currentBook->getBookId().toUtf8() : std::string()),
            WidgetReport::value("chapter", std::to_string(screen.selectedChapter)),
            WidgetReport::value("items", std::to_string(screen.mNative->cells.size()))};
        for (std::size_t i = 0; i < screen.mNative->cells.size() && i < shown.size(); ++i) {
            const VerseCollectionViewCell& cell = screen.mNative->cells[i];
            const std::string key =
                cell.reuseIdentifier == goToChapterIdentifier ? std::string("go-to-chapter") : "verse-" + std::to_string(cell.verse);
            fields.push_back(WidgetReport::widget(key, shown[i]));
        }
        return fields;
    }
};

void* VerseCollectionViewController::nativeContentWidget() {
    loadViewIfNeeded();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<VerseCollectionViewController>(weak.lock()); };
    if (!mNative) {
        mNative = std::make_shared<Native>();
        mNative->grid = std::make_unique<NumberGridGtk>(
            NumberGridGtk::Look{"VerseSelector", mBackgroundColor, mDarkBorder, mirrored()});
        mNative->grid->onEscape([self] {
            if (auto screen = self()) screen->cancelPressed();
        });
    }
    if (mNative->filledAt != mReloads) refillNative();
    return mNative->grid->root();
}

void VerseCollectionViewController::refillNative() {
    if (!mNative) return;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<VerseCollectionViewController>(weak.lock()); };
    mNative->filledAt = mReloads;
    mNative->cells.clear();
    std::vector<NumberGridButton> buttons;
    const int count = collectionView_numberOfItemsInSection();
    buttons.reserve(static_cast<std::size_t>(count));
    for (int item = 0; item < count; ++item) {
        mNative->cells.push_back(collectionView_cellForItemAt(item));
        VerseCollectionViewCell& cell = mNative->cells.back();
        const bool goTo = cell.reuseIdentifier == goToChapterIdentifier;
        if (goTo && cell.button->title.isEmpty()) cell.button->title = u"\u21B5";
        const std::size_t index = mNative->cells.size() - 1;
        buttons.push_back({cell.button, cell.font, 50, 50, [self, index, goTo] {
                               auto screen = self();
                               if (!screen || !screen->mNative || index >= screen->mNative->cells.size()) return;
                               if (goTo) {
                                   screen->goToChapterButtonPressed();
                               } else {
                                   screen->verseButtonPressed(screen->mNative->cells[index]);
                               }
                           },
                           goTo ? GoToChapterTooltip : ""});
    }
    mNative->grid->setButtons(buttons);
    auto* root = static_cast<GtkWidget*>(mNative->grid->root());
    widgets::afterSettled(root, 3, [self] {
        auto screen = self();
        if (!screen || !screen->mNative) return;
        const auto [width, height] = screen->mNative->grid->contentSize();
        if (width > 0) screen->contentSizeDidChange({width, height});
        // Where each button is once the new size has settled, for the window tests.
        platform::WidgetReport::watch(screen->mNative->grid->root(), "verse-selector", [self] {
            auto shown = self();
            return shown && shown->mNative ? std::optional(Native::describe(*shown)) : std::nullopt;
        });
    });
}

}  // namespace app
