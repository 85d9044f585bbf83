#pragma once

#include "pages/BasePageViewController.h"
#include "pages/LayoutConstraint.h"
#include "sharing/AudioVideoFileManager.h"
#include "sharing/IMRTextViewDelegate.h"
#include "sharing/SharingDelegate.h"
#include "webpanes/BorderDelegate.h"
#include "webpanes/Borders.h"
#include "common/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {
class Annotation;
class Annotations;
class Links;
class Reference;
class ScrollPosition;
}  // namespace rizezivor

namespace app {

/// The reader's chapter page for every book that is not a story book: one chapter in one pane,
/// or in two (pane 2 shows the second collection beside or below pane 1, with a divider),
/// framed by border images and headed by a top image. Main thread only.
class RizezivorPageViewController : public BasePageViewController,
                                    public BorderDelegate,
                                    public IMRTextViewDelegate,
                                    public SharingDelegate,
                                    public AudioVideoFileManagerDelegate {
public:
    /// The kind of a page's pane.
    enum class PaneType { quiz, content, petal, songbook, rizezivor };
    /// The pane type of exactly that text; none for any other text (case matters).
    static std::optional<PaneType> paneTypeFromText(const common::String& text);
    static common::String paneTypeText(PaneType type);
    /// Pane types hash as their texts.
    struct PaneTypeHash {
        std::size_t operator()(PaneType type) const;
    };

    /// A tap point in a pane's web-view coordinates.
    struct Point {
        double x = 0;
        double y = 0;
    };

    RizezivorPageViewController();
    ~RizezivorPageViewController() override;

    // Stored state.
    common::String annotationBookCollectionId{u""};
    std::shared_ptr<rizezivor::ScrollPosition> panesp;
    std::shared_ptr<rizezivor::Annotation> savedNoteAnnotation;
    std::shared_ptr<rizezivor::Reference> textOnImageReference;
    Borders& borders() { return mBorders; }
    bool dividerMoveInProgress() const { return mDividerMoveInProgress; }
    const common::String& annotationHtml() const { return mAnnotationHtml; }
    bool pane1Selections() const { return mPane1Selections; }
    Point point() const { return mPoint; }
    bool pointOutstanding() const { return mPointOutstanding; }
    const std::shared_ptr<rizezivor::Links>& popupLinks() const { return mPopupLinks; }
    const common::String& popupType() const { return mPopupType; }
    const std::shared_ptr<rizezivor::Reference>& popupReference() const { return mPopupReference; }
    const std::shared_ptr<BookCollection>& popupCurrentBc() const { return mPopupCurrentBc; }

    // The scene's views and constraints.
    const std::shared_ptr<platform::View> pane1View = std::make_shared<platform::View>();
    const std::shared_ptr<platform::View> pane2View = std::make_shared<platform::View>();
    const std::shared_ptr<platform::Button> pane1ConfigButton = std::make_shared<platform::Button>();
    const std::shared_ptr<platform::Button> pane2ConfigButton = std::make_shared<platform::Button>();
    const std::shared_ptr<platform::View> paneDividerLineView = std::make_shared<platform::View>();
    const std::shared_ptr<platform::ImageView> paneDividerButton = std::make_shared<platform::ImageView>();
    LayoutConstraint paneDividerLineHeightConstraint;
    LayoutConstraint paneDividerLineWidthConstraint;
    LayoutConstraint webPane2HeightConstraint;
    LayoutConstraint webPane2WidthConstraint;
    LayoutConstraint paneDividerButtonHeightConstraint;
    LayoutConstraint paneDividerButtomWidthConstraint;
    LayoutConstraint imageWidthConstraint;
    LayoutConstraint imageHeightConstraint;
    const std::shared_ptr<platform::View> topScrollView = std::make_shared<platform::View>();
    const std::shared_ptr<platform::Label> subTitleTextView = std::make_shared<platform::Label>();
    const std::shared_ptr<platform::View> anchorLabel = std::make_shared<platform::View>();
    const std::shared_ptr<platform::ImageView> borderTopImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderBottomImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderLeftImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderRightImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderTopLeftImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderTopRightImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderBottomLeftImage = std::make_shared<platform::ImageView>();
    const std::shared_ptr<platform::ImageView> borderBottomRightImage = std::make_shared<platform::ImageView>();
    LayoutConstraint borderTopHeightConstraint;
    LayoutConstraint borderBottomHeightConstraint;
    LayoutConstraint borderLeftWidthConstraint;
    LayoutConstraint borderRightWidthConstraint;
    LayoutConstraint borderTopLeftWidthConstraint;
    LayoutConstraint borderTopLeftHeightConstraint;
    LayoutConstraint borderTopRightWidthConstraint;
    LayoutConstraint borderTopRightHeightConstraint;
    LayoutConstraint borderBottomLeftWidthConstraint;
    LayoutConstraint borderBottomLeftHeightConstraint;
    LayoutConstraint borderBottomRightWidthConstraint;
    LayoutConstraint borderBottomRightHeightConstraint;

    // Actions of the scene.
    virtual void handleTapTopImage() { doubleTapHandler(); }
    virtual void handlePinch(const PinchGesture& recognizer) { adjustFontSize(recognizer); }
    virtual void paneConfigButtonPressed() { layoutButtonPressed(); }
    virtual void cancelToPageViewController() {}

    // Life cycle and panes.
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    virtual PaneType getPageType(const std::shared_ptr<BookCollection>& collection) const;
    virtual std::shared_ptr<BasePaneViewController> getViewController(const std::shared_ptr<BookCollection>& collection,
                                                                      const common::String& html, int64_t chapter);
    virtual void loadWebPaneViewControllers();
    virtual void setLayout();
    virtual double getLandscapeLowerPaneWidthPercent() const;
    virtual void hideSecondPane();
    void setImageHeightConstraint(double height) override;
    /// Pane 2's collection: the second current collection in two-pane view, none otherwise.
    virtual std::shared_ptr<BookCollection> pane2BookCollection() const;

    // Selection and annotations (RizezivorPageSelection.cpp, RizezivorPageAnnotations.cpp,
    // RizezivorPageTextOnImage.cpp).
    bool isPane1Selected() const override { return mPane1Selections; }
    virtual void setSelectedPane(const std::shared_ptr<BasePaneViewController>& pane);
    virtual void clearSelections(const std::shared_ptr<BasePaneViewController>& pane);
    /// A verse tapped in a pane joins the selection on the next turn of the main queue (not while
    /// chapter audio plays, not past "annotation-max-select", not twice).
    void addSelectedText(const common::String& id, const std::shared_ptr<WebPaneViewController>& webPane) override;
    /// A selected verse tapped again leaves the selection at once; its marking goes on the next turn.
    void removeSelectedText(const common::String& id, const std::shared_ptr<WebPaneViewController>& webPane) override;
    std::shared_ptr<BasePaneViewController> selectedWebPane() const override;
    std::shared_ptr<BookCollection> selectedBookCollection() const override;
    void clearSelectedTextItems() override { BasePageViewController::clearSelectedTextItems(); }
    virtual void showSelectedTextTools(const std::shared_ptr<BookCollection>& collection);
    virtual void hideSelectedTextTools();
    virtual bool itemsAreSelected() const;
    /// Highlights the selected verses with the pen (its decimal text, 0 to 9).
    virtual void highlightSelectedText(const common::String& colourIndex);
    virtual void removeHighlightingFromSelectedText();
    /// Takes the highlights of the selected verses from the chapter and the page; the removed ones.
    virtual std::shared_ptr<rizezivor::Annotations> removeHighlightStylesFromSelectedText(
        const std::shared_ptr<BookCollection>& collection);
    /// Adds a bookmark to the first selected verse, or removes the one it has.
    virtual void toggleBookmarkForSelectedText();
    virtual void saveNoteForSelectedText(const common::String& noteText, bool newNote,
                                         const std::shared_ptr<rizezivor::Annotation>& annotation);
    virtual void deleteBookmarkAnnotation(const std::shared_ptr<BookCollection>& collection,
                                          const std::shared_ptr<Book>& book, const common::String& sectionId);
    /// Fills the text-over-image editor from the selection and becomes its host.
    virtual void verseOnSelectedText();
    std::shared_ptr<platform::Screen> getTextViewController() override;
    void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) override;
    bool createVideo(IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     VideoCompletion completion) override;
    /// The delay before the page shows an added or removed bookmark.
    static constexpr std::chrono::milliseconds BookmarkScriptDelay{100};
    void setAnnotationInfo(const common::String& html, const std::shared_ptr<rizezivor::Links>& links,
                           const common::String& popupType, const std::shared_ptr<rizezivor::Reference>& reference,
                           const std::shared_ptr<BookCollection>& collection) override;
    void setSavedNoteAnnotation(const std::shared_ptr<rizezivor::Annotation>& annotation) override {
        savedNoteAnnotation = annotation;
    }

    // Taps and annotation popups.
    /// How long a tap's position waits for its link's popup, and a link's popup for its tap.
    static constexpr std::chrono::milliseconds TapLinkWait{500};
    void singleTapHandler(const TapGesture& recognizer, const std::shared_ptr<WebPaneViewController>& webPane,
                          const common::String& segueName) override;
    void annotationSegueWhenReady(const common::String& segueName, const std::shared_ptr<BasePaneViewController>& webPane,
                                  const common::String& collectionId) override;
    /// A link's popup waits for its tap at most TapLinkWait, as a tap waits for its link.
    void setWebLinkOutstanding(bool outstanding) override;
    /// A click in the page (page coordinates): the pane under it reports it as its tap.
    bool didTap(platform::Point point) override;
    /// The last tap's height in the page (pane 2 lies below or beside pane 1).
    double pointPageY() const { return mPointPageY; }

    // BorderDelegate.
    void setBottomHeightConstraint(double size) override { borderBottomHeightConstraint.constant = size; }
    void setTopHeightConstraint(double size) override { borderTopHeightConstraint.constant = size; }
    void setLeftWidthConstraint(double size) override { borderLeftWidthConstraint.constant = size; }
    void setRightWidthConstraint(double size) override { borderRightWidthConstraint.constant = size; }
    void setBottomLeftConstraints(double height, double width) override;
    void setBottomRightConstraints(double height, double width) override;
    void setTopLeftConstraints(double height, double width) override;
    void setTopRightConstraints(double height, double width) override;
    std::shared_ptr<platform::ImageView> getTopLeft() override { return borderTopLeftImage; }
    std::shared_ptr<platform::ImageView> getTopRight() override { return borderTopRightImage; }
    std::shared_ptr<platform::ImageView> getBottomLeft() override { return borderBottomLeftImage; }
    std::shared_ptr<platform::ImageView> getBottomRight() override { return borderBottomRightImage; }
    std::shared_ptr<platform::ImageView> getTop() override { return borderTopImage; }
    std::shared_ptr<platform::ImageView> getBottom() override { return borderBottomImage; }
    std::shared_ptr<platform::ImageView> getLeft() override { return borderLeftImage; }
    std::shared_ptr<platform::ImageView> getRight() override { return borderRightImage; }

    /// A box holding pane 1's web view and, when shown, pane 2's beside or below it.
    void* nativeContentWidget() override;

protected:
    /// The book of the selection in the collection: the selected pane's own book when that pane
    /// shows the collection, else the collection's book of the page's book and tab numbers.
    std::shared_ptr<Book> selectedBook(const std::shared_ptr<BookCollection>& collection) const;

private:
    void releaseNativeContent();

    Borders mBorders;
    bool mDividerMoveInProgress = false;
    common::String mAnnotationHtml{u""};
    bool mPane1Selections = true;
    Point mPoint;
    bool mPointOutstanding = false;
    std::shared_ptr<rizezivor::Links> mPopupLinks;
    common::String mPopupType{u""};
    std::shared_ptr<rizezivor::Reference> mPopupReference;
    std::shared_ptr<BookCollection> mPopupCurrentBc;
    void* mNativeBox = nullptr;

    // Taps and annotation popups.
    double paneTopInPage(const BasePaneViewController* pane) const;
    double pageHeight() const;
    double mPointPageY = 0;
    std::uint64_t mTapSerial = 0;
    std::uint64_t mLinkSerial = 0;
};

}  // namespace app
