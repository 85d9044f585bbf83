// The GTK part of the chapter grid: the introduction's button over a grid of fixed-size chapter
// buttons (NumberGridGtk); Escape goes back to the book list the grid was pushed over, else
// closes the grid as Cancel does. Once laid out, the grid's
// content size becomes the screen's preferred size, and each chapter's button is named for the
// window tests.

#include "bookselector/ChapterCollectionViewController.h"

#include "bookselector/NumberGridGtk.h"
#include "books/Book.h"
#include "platform/ui/WidgetReport.h"
#include "platform/ui/WidgetSupport.h"

#include <gtk/gtk.h>

#include <optional>

namespace app {

namespace widgets = platform::widgets;

struct ChapterCollectionViewController::Native {
    std::unique_ptr<NumberGridGtk> grid;
    std::vector<ChapterCollectionViewCell> cells;

    /// The book, its buttons by name and where each is, for the window tests.
    static platform::WidgetReport::Fields describe(const ChapterCollectionViewController& screen) {
        using platform::WidgetReport;
        const auto& widgetsShown = screen.mNative->grid->buttonWidgets();
        WidgetReport::Fields fields{
            WidgetReport::value("book", screen.currentBook ? screen.currentBook->getBookId().toUtf8() : std::string()),
            WidgetReport::value("items", std::to_string(screen.mNative->cells.size())),
            WidgetReport::value("mirrored", screen.mirrored() ? "true" : "false"),
            WidgetReport::value("heading", screen.navigationItem().title.toUtf8())};
        if (void* header = screen.mNative->grid->headerWidget()) fields.push_back(WidgetReport::widget("introduction", header));
        for (std::size_t i = 0; i < screen.mNative->cells.size() && i < widgetsShown.size(); ++i) {
            const ChapterCollectionViewCell& cell = screen.mNative->cells[i];
            const std::string key =
                cell.reuseIdentifier == goButtonReuseIdentifier ? std::string("go-to-book") : "chapter-" + std::to_string(cell.chapter);
            fields.push_back(WidgetReport::widget(key, widgetsShown[i]));
        }
        return fields;
    }
};

void* ChapterCollectionViewController::nativeContentWidget() {
    if (mNative && mNative->grid) return mNative->grid->root();
    loadViewIfNeeded();
    mNative = std::make_shared<Native>();
    mNative->grid = std::make_unique<NumberGridGtk>(
        NumberGridGtk::Look{"ChapterSelector", mBackgroundColor, mDarkBorder, mirrored()});
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto self = [weak] { return std::dynamic_pointer_cast<ChapterCollectionViewController>(weak.lock()); };
    if (introduction) {
        NumberGridButton header{collectionView_viewForSupplementaryElementOfKind_at().button, std::nullopt, -1, -1,
                                [self] {
                                    if (auto screen = self()) screen->selectIntroduction();
                                },
                                ""};
        mNative->grid->setHeader(header, collectionView_layout_referenceSizeForHeaderInSection().height);
    }
    std::vector<NumberGridButton> buttons;
    const int count = collectionView_numberOfItemsInSection();
    for (int item = 0; item < count; ++item) {
        mNative->cells.push_back(collectionView_cellForItemAt(item));
        const ChapterCollectionViewCell& cell = mNative->cells.back();
        const Size size = collectionView_layout_sizeForItemAt(item);
        const bool goTo = cell.reuseIdentifier == goButtonReuseIdentifier;
        if (goTo && cell.button->title.isEmpty() && currentBook) cell.button->title = u"\u21B5";
        const std::size_t index = mNative->cells.size() - 1;
        buttons.push_back({cell.button, cell.font, size.width, size.height, [self, index, goTo] {
                               auto screen = self();
                               if (!screen || !screen->mNative || index >= screen->mNative->cells.size()) return;
                               if (goTo) {
                                   screen->selectGoTo();
                               } else {
                                   screen->selectChapter(screen->mNative->cells[index]);
                               }
                           },
                           goTo ? GoToBookTooltip : ""});
    }
    mNative->grid->setButtons(buttons);
    auto* root = static_cast<GtkWidget*>(mNative->grid->root());
    mNative->grid->onEscape([self] {
        if (auto screen = self(); screen && !screen->didGoBack()) screen->cancelPressed();
    });
    widgets::afterSettled(root, 3, [self] {
        auto screen = self();
        if (!screen || !screen->mNative) return;
        const auto [width, height] = screen->mNative->grid->contentSize();
        if (width > 0) screen->contentSizeDidChange({width, height});
        // Where each button is once the new size has settled, for the window tests.
        platform::WidgetReport::watch(screen->mNative->grid->root(), "chapter-selector", [self] {
            auto shown = self();
            return shown && shown->mNative ? std::optional(Native::describe(*shown)) : std::nullopt;
        });
    });
    return root;
}

}  // namespace app
