#pragma once

#include "ApplicationCommon/Views/TraitCollection.h"
#include "pages/BasePageViewController.h"
#include "screenkit/LayoutConstraint.h"
#include "pages/PaneLayout.h"
#include "sharing/AudioVideoFileManager.h"
#include "imprint/config/IMRTextViewDelegate.h"
#include "interfaces/Utils.h"
#include "imprint/config/SharingDelegate.h"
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
/// framed by border images and headed by a top image. A second pane always exists; outside the
/// two-pane layout it has no collection and no web view, and its container is closed. Every
/// layout pass places the panes by the lower-pane share of the context (PaneLayout gives the
/// rectangles). Main thread only.
class RizezivorPageViewController : public BasePageViewController,
                                    public BorderDelegate,
                                    public imprint::IMRTextViewDelegate,
                                    public imprint::SharingDelegate,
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
    LayoutConstraint paneDividerLineWidthConstraint{0, false};
    LayoutConstraint webPane2HeightConstraint;
    LayoutConstraint webPane2WidthConstraint{0, false};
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
    // The arrangement constraints: side by side ("ls") or one above the other ("pt"), pane 2
    // and the divider against the borders and pane 1; pane 1's button at the page's trailing
    // edge or at the divider. The scene starts one above the other.
    LayoutConstraint lsP2TopToBorderTop{0, false};
    LayoutConstraint lsBorderBottomToWVBottom{0, false};
    LayoutConstraint lsBorderBottomToDividerBottom{0, false};
    LayoutConstraint lsDividerTopToBorderTop{0, false};
    LayoutConstraint lsDividerTrailingToP2Leading{0, false};
    LayoutConstraint lsDividerLeadingToWVTrailing{0, false};
    LayoutConstraint ptP2TopToDividerBottom;
    LayoutConstraint ptP2LeadingToBorderLeftTrailing;
    LayoutConstraint ptDividerLeadingToBorderLeftTrailing;
    LayoutConstraint ptDividerTopToWVBottom;
    LayoutConstraint ptBorderRightToDividerTrailing;
    LayoutConstraint ptBorderRightLeadingToWVTrailing;
    LayoutConstraint pane1ConfigToSVTrailingConstraint;
    LayoutConstraint pane1ConfigToDividerTrailingConstraint{0, false};

    // Actions of the scene.
    virtual void handleTapTopImage() { doubleTapHandler(); }
    virtual void handlePinch(const PinchGesture& recognizer) { adjustFontSize(recognizer); }
    virtual void paneConfigButtonPressed() { layoutButtonPressed(); }
    virtual void cancelToPageViewController() {}

    // Life cycle and panes.
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    /// The kind of pane for the collection's book at pane 1's book number.
    virtual PaneType getPageType(const std::shared_ptr<BookCollection>& collection) const;
    /// The kind of pane for the collection's book at that index; pane 2 asks with its own
    /// book number, since its collection's book list need not match pane 1's.
    virtual PaneType getPageType(const std::shared_ptr<BookCollection>& collection,
                                 std::optional<int64_t> bookIndex) const;
    /// The pane factory, for the collection's book at bookIndex: a quiz book gets the quiz pane
    /// of the scene "QuizPaneVC" (none when the scene gives another kind of screen; a web pane
    /// while no such scene is registered), every other book a web pane.
    virtual std::shared_ptr<BasePaneViewController> getViewController(const std::shared_ptr<BookCollection>& collection,
                                                                      int chapter, std::optional<int64_t> bookIndex);
    /// Makes pane 1 and pane 2 (in every layout; pane 2 gets a collection in two-pane view only).
    virtual void loadWebPaneViewControllers();
    /// Page colours, collection buttons, divider and page border; also run on every
    /// "RizezivorColorThemeChanged" while the page lives.
    virtual void applyTheme();
    /// Pane 2's collection: the second current collection, none with fewer than two.
    virtual std::shared_ptr<BookCollection> pane2BookCollection() const;
    double getPageAudioDuration() const { return 0; }

    // Pane layouts, divider position and borders.
    /// The layout pass: pane sizes from the lower-pane share, unless the chapter has a top
    /// illustration (its fitting keeps the arrangement).
    void viewDidLayoutSubviews() override;
    /// A change of the page's size: portrait hides the subtitle at once; on the next turn of
    /// the main queue the arrangement, picture and verse positions are brought up to date.
    virtual void viewWillTransition(Size newSize);
    virtual common::String getLayout() const;
    /// The phone's arrangement: by the vertical size class, side by side when compact.
    virtual void setLayout();
    /// The tablet's two-pane arrangement: side by side when wider than high.
    virtual void layoutIpad();
    virtual double getLandscapeLowerPaneWidthPercent() const;
    virtual void hideSecondPane();
    virtual void setConfigButtons();
    void setImageHeightConstraint(double height) override;
    double adjustStoryBookView(Size imageSize) override;
    virtual void loadBorders();
    /// The page draws its border: one border around both panes, for a chapter with borders,
    /// and the "show-border" setting allows it.
    virtual bool displayBorders() const;
    virtual bool hasSingleBorderSurroundingTwoPanes() const;
    /// The scene's rectangles from the constraints as the last layout pass left them.
    PaneLayout::Frames paneFrames() const;
    /// The device kind and size classes the layout reads. The desktop is a tablet (side by
    /// side when wider than high); a phone's traits reach the phone arrangement.
    TraitCollection traitCollection{InterfaceIdiom::Pad, SizeClass::Regular, SizeClass::Regular};

    // Scroll synchronisation (RizezivorPageScrolling.cpp). Linked panes (two-pane view with
    // the layout's "link" feature): the pane the reader scrolls leads, and once it has come to
    // rest the other pane is moved to the same place in the text.
    /// The follower moves this long after the leader came to rest, or FollowDelayMeasuring
    /// after it when a pane had to measure its verse positions again; while a pane's positions
    /// are still being measured then, it waits FollowDelay more at a time until they are in.
    static constexpr std::chrono::milliseconds FollowDelay{100};
    static constexpr std::chrono::milliseconds FollowDelayMeasuring{1000};
    /// Both panes of a two-pane page scroll together.
    bool panesLinked() const;
    void scrollViewDidScroll(const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewWillBeginDragging(const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewDidEndDragging(bool willDecelerate, const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewDidEndDecelerating(const PaneScrollView& scrollView, bool pane1) override;
    void scrollViewDidEndScrollingAnimation(const PaneScrollView& scrollView, bool pane1) override;
    /// Moves the other pane to the leading pane's place once the delay has passed.
    virtual void scrollToPosition(const PaneScrollView& scrollView, bool pane1);
    /// After a size change pane 2 goes back to the place last taken from the leader.
    virtual void syncScrollPositionsAfterTransition();

    // Divider drag (RizezivorPageDivider.cpp): points in the page's coordinates.
    /// A press on the divider grip (its frame, edges included) starts a drag in two-pane view.
    virtual void touchesBegan(platform::Point location);
    virtual void touchesMoved(platform::Point location);
    /// The end of the drag stores the share in the reader's preferences.
    virtual void touchesEnded(platform::Point location);
    /// A drag the toolkit or the reader (Escape) cancelled ends without storing anything: the
    /// share goes back to what it was when the drag began.
    virtual void touchesCancelled();
    /// The share of pane 2 for a finger at `location`, held (final: and stored) by the context.
    virtual void setPercent(platform::Point location, bool final);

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
    /// The keyboard's context-menu keys: the verse with the keyboard joins the selection when
    /// none is selected, and the selection's bar takes the keyboard once shown.
    void verseActionsAsked(const common::String& id, const std::shared_ptr<WebPaneViewController>& webPane) override;
    std::shared_ptr<BasePaneViewController> selectedWebPane() const override;
    std::shared_ptr<BookCollection> selectedBookCollection() const override;
    void clearSelectedTextItems() override { BasePageViewController::clearSelectedTextItems(); }
    /// Made media go to the share sheet as text does.
    void shareMedia_mediaToShare_action(const std::vector<common::String>& mediaToShare, MediaShareTypes action) override {
        shareMedia(mediaToShare, action);
    }
    /// Asks the reader whether to download the chapter audio a share needs (its size, and the
    /// choice to download automatically from now on); Yes downloads it and the share follows
    /// (RizezivorPageMediaShare.cpp).
    void showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                           const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                           const std::shared_ptr<BookCollection>& bookCollection,
                           const std::shared_ptr<rizezivor::Reference>& reference, MediaShareTypes action) override;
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
    /// Whether the first selected verse has a bookmark.
    bool selectedTextIsBookmarked() const;
    /// The note of the first selected verse; none when it has none.
    std::shared_ptr<rizezivor::Annotation> noteOfSelectedText() const;
    /// Stores a new note on the first selected verse; false when none was stored (not a new
    /// note, no selection or chapter, or the store refused it).
    virtual bool saveNoteForSelectedText(const common::String& noteText, bool newNote,
                                         const std::shared_ptr<rizezivor::Annotation>& annotation);
    virtual void deleteBookmarkAnnotation(const std::shared_ptr<BookCollection>& collection,
                                          const std::shared_ptr<Book>& book, const common::String& sectionId);
    /// Fills the text-over-image editor from the selection and becomes its host.
    virtual void verseOnSelectedText();
    std::shared_ptr<platform::Screen> getTextViewController() override;
    void lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) override;
    bool createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     VideoCompletion completion) override;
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
    /// A link activated without a pointer: its box stands for the tap's position, and waits for
    /// the link's content as a tap does; the popup points at the box, and was opened by a key.
    void keyedLinkHandler(const KeyedLink& link, const std::shared_ptr<WebPaneViewController>& webPane,
                          const common::String& segueName) override;
    void annotationSegueWhenReady(const common::String& segueName, const std::shared_ptr<BasePaneViewController>& webPane,
                                  const common::String& collectionId) override;
    /// A link's popup waits for its tap at most TapLinkWait, as a tap waits for its link.
    void setWebLinkOutstanding(bool outstanding) override;
    /// A click in the page (page coordinates): the pane under it reports it as its tap.
    bool didTap(platform::Point point) override;
    /// The last tap's height in the page (pane 2 lies below or beside pane 1).
    double pointPageY() const { return mPointPageY; }
    /// The share sheet points at the verse the reader tapped in the pane holding the selection;
    /// without one, at the page's share anchor.
    void pointShareAt(ShareRequest& request) override;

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

    /// The page's scene: the panes' web views, divider, collection buttons and border pictures,
    /// placed by paneFrames() on every allocation.
    void* nativeContentWidget() override;
    /// The GTK scene got this size: the page's layout pass runs and every child is placed.
    void allocateNativeContent(int width, int height);
    /// A scene made before the page's panes had web views (a neighbour drawn before its view
    /// loaded) takes them in, under the divider and the buttons.
    void attachPaneContent() override;

protected:
    /// The book of the selection in the collection: the selected pane's own book when that pane
    /// shows the collection, else the collection's book of the page's book and tab numbers.
    std::shared_ptr<Book> selectedBook(const std::shared_ptr<BookCollection>& collection) const;

private:
    void releaseNativeContent();
    /// The follower moves to the leader's place `delay` from now, or later once no measurement
    /// of either pane's verse positions runs (RizezivorPageScrolling.cpp).
    void followWhenMeasured(std::chrono::milliseconds delay, bool pane1, double reportedOffset);
    /// Pane 2 goes back to the place last taken, as followWhenMeasured does.
    void returnWhenMeasured(std::chrono::milliseconds delay);
    /// Whether a web pane made for the book at bookIndex of the collection draws its own borders.
    bool vcShowBorders(const std::shared_ptr<BookCollection>& collection, std::optional<int64_t> bookIndex) const;
    /// The collection's book at that index in the page's tab; none when either is missing.
    std::shared_ptr<Book> bookAt(const std::shared_ptr<BookCollection>& collection,
                                 std::optional<int64_t> bookIndex) const;
    /// What pane 2 says when its collection lacks the book pane 1 shows; empty otherwise.
    common::String absentBookMessage(const std::shared_ptr<BookCollection>& collection2) const;
    /// The "show-border" setting's truth value; true when there is no such setting.
    bool showBorderSetting() const;
    void observeThemeChanges();
    /// Switches the six side-by-side constraints to `sideBySide` and the six others to its opposite.
    void activateArrangement(bool sideBySide);
    /// Pane 2 and the divider side by side or one above the other, sized from the share.
    void arrangePanes(bool sideBySide);
    /// Brings the GTK scene's colours, labels and pictures up to the model (nothing before it exists).
    void syncNativeContent();
    /// A layout pass soon: the GTK scene's next allocation, or at once without a scene.
    void setNeedsLayout();
    /// The placement, told to the reporter of named widgets at each layout (a "pagelayout" line
    /// for the window tests when it changed).
    void reportNativeLayout(const PaneLayout::Frames& frames);

    Borders mBorders;
    bool mDividerMoveInProgress = false;
    /// The share when the divider drag began, for a cancelled drag.
    double mShareBeforeDrag = 0.5;
    common::String mAnnotationHtml{u""};
    bool mPane1Selections = true;
    Point mPoint;
    /// The pane the last tap was in (mPoint lies in it).
    std::weak_ptr<WebPaneViewController> mPointPane;
    bool mPointOutstanding = false;
    /// The last "tap" was a key on this link (mPoint is its box's corner).
    std::optional<KeyedLink> mPointKeyed;
    /// Keeps the place of a tap or a key's link, which waits TapLinkWait for the link's content.
    void placeTap(double x, double y, const std::shared_ptr<WebPaneViewController>& webPane);
    std::shared_ptr<rizezivor::Links> mPopupLinks;
    common::String mPopupType{u""};
    std::shared_ptr<rizezivor::Reference> mPopupReference;
    std::shared_ptr<BookCollection> mPopupCurrentBc;
    void* mNativeBox = nullptr;
    std::uint64_t mThemeObserver = 0;

    // Taps and annotation popups.
    double paneTopInPage(const BasePaneViewController* pane) const;
    double pageHeight() const;
    double mPointPageY = 0;
    std::uint64_t mTapSerial = 0;
    std::uint64_t mLinkSerial = 0;
};

}  // namespace app
