/*
 * Runs the editor screen: it joins the web page with the text, the panels that style it and the
 * filtered picture behind it. Loading the screen picks a picture and builds the panels; once the
 * page has loaded, text and styles are sent and the block is fitted after a short delay. Slider
 * changes refilter a small preview, and the whole picture is filtered only when asked for.
 * Callbacks that may arrive late hold a weak pointer to the screen. The choice of picture, the
 * fonts and the text come from the shared IMRConfig.
 */
#include "imprint/editor/IMRCustomizeViewController.h"

#include "imprint/config/IMRConfig.h"
#include "imprint/config/IMRTextViewDelegate.h"
#include "imprint/editing/EditTextBaseViewController.h"
#include "imprint/editor/EditorScripts.h"
#include "imprint/picture/CairoPicture.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/PictureFilters.h"
#include "imprint/share/VideoSaver.h"

#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadSerialQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusReport.h"
#include "platform/web/WebView.h"

#include <cairo.h>

#include <cmath>

namespace imprint {

namespace {

// Cuts the fraction toward zero: 3.7 gives 3 and -3.7 gives -3.
std::int64_t whole(double value) { return static_cast<std::int64_t>(value); }

/// The picture with the watermark drawn at its place and size.
std::shared_ptr<platform::Image> withWatermark(const platform::Image& source, const IMRWatermark& watermark) {
    if (!watermark.watermarkImage) return std::make_shared<platform::Image>(source);
    auto canvas = CairoPicture::surfaceOf(source);
    auto mark = CairoPicture::surfaceOf(*watermark.watermarkImage);
    const auto [x, y] = watermark.getXY(source.width(), source.height());
    const double width = static_cast<double>(watermark.getWatermarkWidth(source.width()));
    const double height = static_cast<double>(watermark.getWatermarkHeight(source.width()));
    cairo_t* cr = cairo_create(canvas.get());
    // Moving before scaling keeps the place in the picture's own pixels; the other way round, the
    // offset would be scaled as well.
    cairo_translate(cr, static_cast<double>(x), static_cast<double>(y));
    // The factors bring the mark to the wanted size: a mark 200 pixels wide that should cover 100
    // is drawn at 0.5.
    cairo_scale(cr, width / watermark.watermarkImage->width(), height / watermark.watermarkImage->height());
    cairo_set_source_surface(cr, mark.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto drawn = CairoPicture::imageOf(canvas.get());
    // If the canvas cannot be turned back into an image, the picture is used without its mark.
    return drawn ? drawn : std::make_shared<platform::Image>(source);
}

}  // namespace

IMRCustomizeViewController::IMRCustomizeViewController()
    : mBodyWidth(EditorScripts::bodyWidthScript(), 320), mDivHeight(EditorScripts::divHeightScript(), 320) {}

IMRCustomizeViewController::~IMRCustomizeViewController() {
    // Zero means that no preview task is waiting.
    if (mPreviewTask) platform::mainQueue().cancel(mPreviewTask);
    // The page keeps no way back to a screen that is gone.
    if (mWebView) mWebView->setLoadFinished({});
}

// Needs the screen to be owned by a shared_ptr already: shared_from_this throws otherwise, so this
// cannot be called from the constructor.
std::weak_ptr<IMRCustomizeViewController> IMRCustomizeViewController::weakSelf() {
    return std::static_pointer_cast<IMRCustomizeViewController>(shared_from_this());
}

void IMRCustomizeViewController::viewDidLoad() {
    platform::Screen::viewDidLoad();
    IMRConfig& config = IMRConfig::instance();
    config.active = true;
    config.selectedImage.reset();
    // The first configured picture is the starting choice. With none, selectedImage gets a black
    // one, so setupImage has a source either way.
    config.selectedIMRImage = config.images.empty() ? std::nullopt : std::optional<IMRImage>(config.images.front());
    if (!config.selectedIMRImage) config.selectedImage = makeBlackImage();
    setupImage();
    // The steps depend on each other: setupImage reads the selection made above, and
    // setupPictureViews uses the configuration's shared cache.
    mShareFlow = std::make_unique<EditorShareFlow>(config, *this);
    setupEditorPanels();
    setupPictureViews();
}

void IMRCustomizeViewController::setupPictureViews() {
    IMRConfig& config = IMRConfig::instance();
    mPictureWorker = std::make_unique<platform::ThreadSerialQueue>("imprint-pictures");
    // The loader is given the worker by reference, so the worker must exist first and outlive it.
    mPictureLoader = std::make_unique<PictureLoader>(config.imageCache, *mPictureWorker);
    mPictureViews.clear();
    for (const IMRImage& image : config.images) {
        auto view = std::make_unique<CachedImageView>(*mPictureLoader);
        // Set before the address, so that a change raised by setting the address already reaches
        // the screen. The weak pointer lets a view's late change find the screen gone.
        view->onChange = [weak = weakSelf()] {
            if (auto self = weak.lock()) self->scheduleReport();
        };
        view->setImageURL(image.imageURL());
        mPictureViews.push_back(std::move(view));
    }
}

void IMRCustomizeViewController::viewDidAppear(bool animated) {
    platform::Screen::viewDidAppear(animated);
    viewChanged();
}

void IMRCustomizeViewController::setupEditorPanels() {
    const IMRConfig& config = IMRConfig::instance();
    const bool referencePresent = !config.reference.isEmpty();
    // The same flag decides the toolbar's reference panel and mReferenceSize below. Without a
    // reference the pointer stays unset here, which is why its other uses test it.
    mToolbar = EditorToolbar(referencePresent);
    mAlignment = std::make_unique<AlignmentPanel>(*this);
    mExtras = std::make_unique<ExtrasPanel>(*this);
    mColour = std::make_unique<ColourPanel>(*this, ColourPanel::Target::text);
    mWordColour = std::make_unique<ColourPanel>(*this, ColourPanel::Target::word);
    mFontSize = std::make_unique<FontAttributesPanel>(*this, FontAttributesPanel::Target::text);
    if (referencePresent) {
        mReferenceSize = std::make_unique<FontAttributesPanel>(*this, FontAttributesPanel::Target::reference);
    }
    mShadow = std::make_unique<TextShadowPanel>(*this);
    mColourFilter = std::make_unique<ColourFilterPanel>(*this);
    mFontList = std::make_unique<FontList>(*this);
    mFontList->setAvailableFonts(config.fonts);
    mAlignment->setImageWidth(mWidthInPixels);
    mFontSize->setFontDelegate(mAlignment.get());
    mPicker.attach(&mBrightness);
    // The text colour panel receives the brightness control's changes at first;
    // handleToolbarButtonTap hands them to the word colour panel and back.
    mBrightness.setDelegate(mColour.get());
    // The controls' start values, once (a later layout pass keeps what the reader set).
    mAlignment->layoutPass();
    mExtras->layoutPass();
    mColour->layoutPass();
    mWordColour->layoutPass();
    mFontSize->layoutPass();
    if (mReferenceSize) mReferenceSize->layoutPass();
    mShadow->layoutPass();
    mColourFilter->layoutPass();
}

// ---- The page ----

void IMRCustomizeViewController::attachPage(std::shared_ptr<platform::WebView> view) {
    // The page being replaced must not report a finished load any more, since pageReady would then
    // act on the new page.
    if (mWebView) mWebView->setLoadFinished({});
    mWebView = std::move(view);
    if (!mWebView) return;
    std::weak_ptr<IMRCustomizeViewController> weak = weakSelf();
    mWebView->setLoadFinished([weak] {
        if (auto self = weak.lock()) self->pageReady();
    });
}

void IMRCustomizeViewController::sendCall(const common::String& function, const common::String& arguments) {
    if (mWebView) mWebView->callFunction(function, arguments);
}

// Runs after each finished load and sends text and styles again from the start. The width is
// measured after the alignment and font are sent, and the panels' limits follow from it.
void IMRCustomizeViewController::pageReady() {
    const IMRConfig& config = IMRConfig::instance();
    mPageFitted = false;
    common::String family = config.defaultFont;
    // Without a default font the first offered one is used; with no fonts at all the page keeps
    // its own family.
    if (family.isEmpty() && !config.fonts.empty()) family = config.fonts.front().fontFamily();
    EditTextBaseViewController::setTextAndReference(mWebView.get());
    if (config.rtl) setStyle(CSSProperty::dir, u"rtl", TextSection::both);
    setStyle(CSSProperty::textAlign, u"center", TextSection::both);
    if (!family.isEmpty()) setStyle(CSSProperty::fontFamily, family, TextSection::both);
    mWidthInPixels = getBodyWidth();
    setStyle(CSSProperty::fontWeight, u"bold", TextSection::text);
    mAlignment->setImageWidth(mWidthInPixels);
    // The block takes three quarters of the width in whole numbers: a width of 375.6 becomes 375,
    // and 375 * 75 / 100 gives 281.
    mAlignment->setDivWidth(whole(mWidthInPixels) * 75 / 100);
    // Fitting waits a quarter of a second and measures the page then. Until it has run,
    // mPageFitted stays false.
    after(0.25, [weak = weakSelf()] {
        auto self = weak.lock();
        if (!self) return;
        const auto& selected = IMRConfig::instance().selectedIMRImage;
        // A picture that names a text area places the block there; otherwise the text is shrunk to
        // the general limit and then centred, in that order because the centre depends on the
        // final height.
        if (selected && selected->textArea()) {
            self->applyInitialTextArea();
        } else {
            self->setInitialTextSize();
            self->mAlignment->setDivTopMarginCenter();
        }
        // The largest size is a ninth of the body width: a width of 360 allows up to 40.
        self->mFontSize->setFontSizeMaximum(static_cast<float>(self->mWidthInPixels / 9));
        if (self->mReferenceSize) self->mReferenceSize->setFontSizeMaximum(static_cast<float>(self->mWidthInPixels / 9));
        self->mPageFitted = true;
        self->viewChanged();
    });
}

// With no page attached, the last good measurement stands in, so callers get a number in either
// case.
double IMRCustomizeViewController::getBodyWidth() { return mWebView ? mBodyWidth.measure(*mWebView) : mBodyWidth.lastGood(); }

double IMRCustomizeViewController::getDivHeight() { return mWebView ? mDivHeight.measure(*mWebView) : mDivHeight.lastGood(); }

void IMRCustomizeViewController::setStyle(CSSProperty property, const common::String& value, TextSection section) {
    // A style for both sections expands to two calls, which are sent in the order they were built.
    for (const PageCall& call : EditorScripts::setStyle(property, value, section)) sendCall(call.function, call.arguments);
}

void IMRCustomizeViewController::setBodyStyle(CSSProperty property, const common::String& value) {
    const PageCall call = EditorScripts::setBodyStyle(property, value);
    sendCall(call.function, call.arguments);
}

void IMRCustomizeViewController::setWordStyle(CSSProperty property, const common::String& value) {
    // The colour is kept even when no word has been tapped yet, so the next tapped word receives
    // it.
    if (property == CSSProperty::color) mCurrentWordColor = value;
    if (mLastTappedWordIndex < 0) return;
    const PageCall call = EditorScripts::colorWordAtIndex(mLastTappedWordIndex, mCurrentWordColor);
    sendCall(call.function, call.arguments);
}

void IMRCustomizeViewController::setLastTappedWordCase(bool toUpper) {
    if (mLastTappedWordIndex < 0) return;
    const PageCall call = EditorScripts::setWordCase(mLastTappedWordIndex, toUpper);
    sendCall(call.function, call.arguments);
}

void IMRCustomizeViewController::handleWordTap(double x, double y) {
    if (!mToolbar.wordColourActive() || !mWebView) return;
    const PageCall call = EditorScripts::colorWordAtPoint(x, y, mCurrentWordColor);
    // The page colours the word at the point and answers with its index, which later colour and
    // case changes use. The answer comes through a callback, so the screen may be gone by then.
    mWebView->callFunction(call.function, call.arguments, [weak = weakSelf()](const platform::ScriptResult& result) {
        auto self = weak.lock();
        if (!self || !result.ok() || !result.json) return;
        const std::string text = result.json->toUtf8();
        char* end = nullptr;
        const long long index = std::strtoll(text.c_str(), &end, 10);
        // The whole answer must be a number from zero up: "12" is taken, while "null", "12.5" and
        // "-1" are ignored and the last word stays.
        if (end == text.c_str() || *end != '\0' || index < 0) return;
        self->mLastTappedWordIndex = index;
        KAV_LOG_INFO("IMR: Colored word index " + std::to_string(index));
        self->viewChanged();
    });
}

// ---- The picture ----

std::shared_ptr<platform::Image> IMRCustomizeViewController::makeBlackImage() {
    std::vector<std::uint8_t> pixels(std::size_t(1080) * 1080 * 4, 0);
    // Each pixel has four bytes, and bytes 3, 7, 11 and so on are its alpha. The zero fill makes
    // the colour black, and 255 here makes it opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return std::make_shared<platform::Image>(1080, 1080, std::move(pixels));
}

// Takes the picture from the cache, the file or selectedImage, falls back to black, and resets
// both the whole picture and the preview to it without filters.
void IMRCustomizeViewController::setupImage() {
    IMRConfig& config = IMRConfig::instance();
    std::shared_ptr<platform::Image> source;
    if (config.selectedIMRImage) {
        // Read once: the picture views and later openings take it from the shared cache.
        const common::String& address = config.selectedIMRImage->imageURL();
        const auto path = PictureFile::localPath(address.toUtf8());
        auto cached = config.imageCache.get(address);
        auto read = cached ? PictureFile::Result(cached)
                           : path ? PictureFile::read(*path) : PictureFile::Result(std::string("not a local file"));
        if (auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&read)) {
            source = *picture;
            // Stored before the watermark is drawn, so the cache holds the picture as read and a
            // later opening does not get a marked one.
            if (!cached) config.imageCache.put(address, source);
        } else {
            // A picture that cannot be read is shown as such; the editor keeps a black one.
            showAlert(u"The picture could not be read", common::String::fromUtf8(std::get<std::string>(read)));
        }
    } else {
        source = config.selectedImage;
    }
    if (!source) source = makeBlackImage();
    // The mark becomes part of the starting picture, so colour filters, blur and turning act on it
    // too.
    mBegin = config.watermarkImage ? withWatermark(*source, *config.watermarkImage) : source;
    mShown = mBegin;
    mShownStale = false;
    mPreviewBegin = previewOf(mBegin, mPreviewSide);
    mPreview = mPreviewBegin;
    viewChanged();
}

// Scales the picture down so that it still covers a square of the given side. For 4000 by 3000 and
// a side of 1000 the factors are 0.25 and 0.333; the larger one gives 1333 by 1000.
std::shared_ptr<platform::Image> IMRCustomizeViewController::previewOf(const std::shared_ptr<platform::Image>& picture,
                                                                        int side) {
    if (!picture || side <= 0 || picture->width() <= 0 || picture->height() <= 0) return picture;
    const double scale = std::max(double(side) / picture->width(), double(side) / picture->height());
    // A picture is never enlarged: the same shared image comes back, not a copy.
    if (scale >= 1) return picture;
    const int width = std::max(1, static_cast<int>(std::lround(picture->width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(picture->height() * scale)));
    auto source = CairoPicture::surfaceOf(*picture);
    auto canvas = CairoPicture::blank(width, height);
    cairo_t* cr = cairo_create(canvas.get());
    // The factors come from the rounded sizes, not from scale, so the picture fills the canvas to
    // its edges.
    cairo_scale(cr, double(width) / picture->width(), double(height) / picture->height());
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto scaled = CairoPicture::imageOf(canvas.get());
    return scaled ? scaled : picture;
}

void IMRCustomizeViewController::setPreviewSide(int side) {
    if (side <= 0 || side == mPreviewSide) return;
    mPreviewSide = side;
    // The small picture is made again from the whole one, not from the old preview, so growing the
    // side regains detail.
    mPreviewBegin = previewOf(mBegin, mPreviewSide);
    getFinalImageView();
}

std::shared_ptr<platform::Image> IMRCustomizeViewController::filtered(const std::shared_ptr<platform::Image>& source) const {
    if (!source) return source;
    const PictureFilters::ColourControls controls{mBrightnessValue, mContrast, mSaturation};
    // With nothing to do the source pointer itself is returned, so the result may be the same
    // object as mBegin or mPreviewBegin and must not be altered in place.
    if (controls.isIdentity() && mBlur <= 0) return source;
    platform::Image picture = controls.isIdentity() ? *source : PictureFilters::colourControls(*source, controls);
    // The blur's strength is in the whole picture's pixels: the preview's is scaled with it.
    const double scale = mBegin && mBegin->width() > 0 ? double(source->width()) / mBegin->width() : 1.0;
    if (mBlur > 0) picture = PictureFilters::blur(picture, mBlur * scale);
    return std::make_shared<platform::Image>(std::move(picture));
}

void IMRCustomizeViewController::getFinalImageView() {
    if (!mBegin) return;
    // This pass already uses the current values, so a waiting preview task would only repeat it.
    if (mPreviewTask) platform::mainQueue().cancel(mPreviewTask);
    mPreviewTask = 0;
    mPreview = filtered(mPreviewBegin);
    // Only the preview is filtered here; shownPicture does the costly pass on the whole picture
    // when it is next needed.
    mShownStale = true;
    viewChanged();
}

// The whole picture with the current filter values, computed at most once between changes. The
// stale flag must be set whenever a filter value changes, or the old result is returned.
std::shared_ptr<platform::Image> IMRCustomizeViewController::shownPicture() {
    if (mShownStale && mBegin) {
        mShown = filtered(mBegin);
        mShownStale = false;
    }
    return mShown;
}

std::pair<int, int> IMRCustomizeViewController::shownSize() const {
    // While mShown is out of date its source gives the size, so asking for the size does not start
    // the filters.
    const auto& picture = mShownStale ? mBegin : mShown;
    return picture ? std::make_pair(picture->width(), picture->height()) : std::make_pair(0, 0);
}

// A slider sends a value per step of a drag: the whole picture waits for the snapshot, and the
// preview is filtered once the values have rested, not once per step.
void IMRCustomizeViewController::previewLater() {
    // Set at once, not after the delay: a snapshot taken while the preview still waits already
    // gets the new values.
    mShownStale = true;
    // Each new value restarts the wait, so a drag of twenty quick steps ends in one filtering
    // pass.
    if (mPreviewTask) platform::mainQueue().cancel(mPreviewTask);
    std::weak_ptr<IMRCustomizeViewController> weak = weakSelf();
    mPreviewTask = platform::mainQueue().postDelayed(std::chrono::milliseconds(kPreviewDelayMs), [weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared first, because getFinalImageView would otherwise cancel the very task that is
        // running.
        self->mPreviewTask = 0;
        self->getFinalImageView();
    });
}

void IMRCustomizeViewController::setImageBlur(float value) {
    mBlur = value;
    previewLater();
}
void IMRCustomizeViewController::setImageBrightness(float value) {
    mBrightnessValue = value;
    previewLater();
}
void IMRCustomizeViewController::setImageContrast(float value) {
    mContrast = value;
    previewLater();
}
void IMRCustomizeViewController::setImageSaturation(float value) {
    mSaturation = value;
    previewLater();
}

void IMRCustomizeViewController::changeSelectedImage() {
    setupImage();
    // setupImage shows the new picture unfiltered; this applies the slider values that are still
    // set.
    getFinalImageView();
    mWidthInPixels = getBodyWidth();
    mAlignment->setImageWidth(mWidthInPixels);
    mAlignment->setDivWidth(whole(mWidthInPixels) * 75 / 100);
    // The sideways shift made for the former picture is dropped; a text area of the new one may
    // set another below.
    mAlignment->setDivLeftMargin(0);
    // The same delayed fitting as after a page load, but the font size limits are left as they
    // are.
    after(0.25, [weak = weakSelf()] {
        auto self = weak.lock();
        if (!self) return;
        const auto& selected = IMRConfig::instance().selectedIMRImage;
        if (selected && selected->textArea()) {
            self->applyInitialTextArea();
        } else {
            self->setInitialTextSize();
            self->mAlignment->setDivTopMarginCenter();
        }
        self->viewChanged();
    });
}

void IMRCustomizeViewController::handleRotateButtonTap() {
    if (!mToolbar.rotateOffered() || !mBegin) return;
    // Fetched before turning, because this brings a stale picture up to date. If the flag were
    // still set, the next shownPicture call would rebuild mShown and lose the turn.
    const auto whole = shownPicture();
    if (!whole || !mPreview) return;
    mShown = std::make_shared<platform::Image>(PictureFilters::rotatedLeft90(*whole));
    // The preview gets the same turn, so what is on the screen agrees with the whole picture.
    mPreview = std::make_shared<platform::Image>(PictureFilters::rotatedLeft90(*mPreview));
    viewChanged();
}

// ---- Fitting and gestures ----

void IMRCustomizeViewController::shrinkUntil(double limit) {
    double height = getDivHeight();
    while (height > limit) {
        if (mFontSize->getFontSize() <= mFontSize->getFontSizeMinimum()) break;
        mFontSize->setFontSize(mFontSize->getFontSize() - 1);
        if (mReferenceSize) {
            if (mReferenceSize->getFontSize() <= 5) break;
            mReferenceSize->setFontSize(mReferenceSize->getFontSize() - 1);
        }
        height = getDivHeight();
    }
}

void IMRCustomizeViewController::sizeChanged() {
    // The new width comes first, since the block's width, the fitting limit and the largest font
    // size are all worked out from it.
    mWidthInPixels = getBodyWidth();
    mAlignment->setImageWidth(mWidthInPixels);
    mAlignment->setDivWidth(whole(mWidthInPixels) * 75 / 100);
    setInitialTextSize();
    mAlignment->setDivTopMarginCenter();
    mFontSize->setFontSizeMaximum(static_cast<float>(mWidthInPixels / 9));
    if (mReferenceSize) mReferenceSize->setFontSizeMaximum(static_cast<float>(mWidthInPixels / 9));
    viewChanged();
}

// The block may be as high as nine tenths of the body width: 288 for a width of 320.
void IMRCustomizeViewController::setInitialTextSize() { shrinkUntil(mWidthInPixels * 0.9); }

void IMRCustomizeViewController::applyInitialTextArea() {
    const auto& selected = IMRConfig::instance().selectedIMRImage;
    if (!selected || !selected->textArea()) return;
    const IMRTextArea& area = *selected->textArea();
    // The area's values are fractions, and the vertical ones are multiplied by the width as well.
    // With a width of 400, a top of 0.125 gives a margin of 50.
    const double w = mWidthInPixels;
    const std::int64_t divWidth = whole(area.width() * w);
    mAlignment->setDivWidth(divWidth);
    // The left margin counts from the centred position. With a width of 400, an area 0.5 wide and
    // starting at 0.375 gives a block of 200, and 150 - (400 - 200) / 2 = 50.
    mAlignment->setDivLeftMargin(whole(area.left() * w) - (whole(w) - divWidth) / 2);
    mAlignment->setDivTopMargin(whole(area.top() * w));
    // A tenth of the area's height stays free: a height of 0.5 at a width of 400 gives a limit of
    // 180.
    shrinkUntil(w * area.height() * 0.9);
}

void IMRCustomizeViewController::panBegan() {
    // Translations are counted from the start of each gesture, so the last values must start again
    // from zero.
    mLastX = 0;
    mLastY = 0;
}

void IMRCustomizeViewController::panMoved(double translationX, double translationY) {
    if (whole(translationX) != mLastX) {
        // The translation is the total since the gesture began, so only the part not yet applied
        // is added. Moves to 3.7 and then 5.2 add 3 and then 2; keeping the total means the cut
        // fractions do not add up to an error.
        mAlignment->setDivLeftMargin(mAlignment->getDivLeftMargin() + whole(translationX) - mLastX);
        mLastX = whole(translationX);
    }
    if (whole(translationY) != mLastY) {
        mAlignment->setDivTopMargin(mAlignment->getDivTopMargin() + whole(translationY) - mLastY);
        mLastY = whole(translationY);
    }
}

void IMRCustomizeViewController::doubleTap() {
    const IMRConfig& config = IMRConfig::instance();
    std::shared_ptr<platform::Screen> screen =
        config.textViewDelegate ? config.textViewDelegate->getTextViewController() : nullptr;
    // The delegate may supply its own editing screen; with no delegate, or none returned, the
    // standard one is used.
    if (!screen) screen = std::make_shared<EditTextBaseViewController>();
    // Only a screen derived from the standard one has the webView member, so another kind is
    // pushed without the page.
    if (auto editing = std::dynamic_pointer_cast<EditTextBaseViewController>(screen)) editing->webView = mWebView;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// ---- The toolbar ----

void IMRCustomizeViewController::handleToolbarButtonTap(EditorPanel button) {
    if (button == EditorPanel::colour) mBrightness.setDelegate(mColour.get());
    if (button == EditorPanel::wordColour) {
        // Other buttons leave the delegate alone, so the picker keeps serving the colour panel
        // chosen last.
        mBrightness.setDelegate(mWordColour.get());
        // Sent on every tap of this button, before the toolbar turns on the mode in which
        // handleWordTap reacts.
        const PageCall call = EditorScripts::wrapWordsInSpans();
        sendCall(call.function, call.arguments);
    }
    mToolbar.tap(button);
    viewChanged();
}

void IMRCustomizeViewController::showColorDetails() {
    // Only the stacking order changes: the selected button and the word colour mode stay, so words
    // can still be coloured with the picker open.
    mToolbar.showColourPicker();
    viewChanged();
}

void IMRCustomizeViewController::closeTopPanel() {
    mToolbar.closeTop();
    viewChanged();
}

// ---- Share and save ----

std::optional<common::String> IMRCustomizeViewController::writePng(const platform::Image& picture, const std::string& path) {
    // Encoding comes first, so a failure here leaves a file already at the path untouched. An
    // empty return means success, any text is the reason for the failure.
    const auto bytes = PictureEncoder::png(picture);
    if (!bytes) return common::String(u"The picture could not be encoded.");
    std::string error;
    if (!common::FileReplacer::replace(path, bytes->data(), bytes->size(), error)) {
        // The result is never an empty reason: a failed write without a message gets a general
        // one.
        return common::String::fromUtf8(error.empty() ? "The file could not be written." : error);
    }
    return std::nullopt;
}

std::optional<common::String> IMRCustomizeViewController::saveVideo(const common::String& file) {
    // The argument may be an address, so it is turned into a local path first; one that is not
    // local ends here, before anything is saved.
    const auto path = PictureFile::localPath(file.toUtf8());
    if (!path) return common::String(u"The video is not a file on this computer.");
    const auto saved = VideoSaver::saveInto(VideoSaver::videosFolder(), *path);
    if (const auto* reason = std::get_if<std::string>(&saved)) return common::String::fromUtf8(*reason);
    if (platform::StatusReport::enabled()) {
        // Reached only after a successful save, so the reported path is that of the saved video,
        // not of the source.
        platform::StatusReport::report("imprint-saved", {{"path", std::get<std::filesystem::path>(saved).string()}});
    }
    return std::nullopt;
}

}  // namespace imprint
