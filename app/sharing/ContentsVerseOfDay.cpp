// The contents model's verse of the day: the picture a contents screen's card shows, built again
// at every lookup of such a screen, and the text-over-image editor prepared for that verse.
#include "contents/Contents.h"

#include "contents/ContentsCallback.h"

#include "analytics/AnalyticsEvent.h"
#include "analytics/AnalyticsSupport.h"
#include "ApplicationCommon/Extensions/DateExtensions.h"
#include "books/BookCollection.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "sharing/AudioVideoFileManager.h"
#include "imprint/config/IMRConfig.h"
#include "sharing/IMREditTextViewController.h"
#include "imprint/compositor/IMRHeadlessCompositor.h"

namespace app {

namespace {

const char* vodFlagText(bool value) { return value ? "true" : "false"; }

}  // namespace

void Contents::checkVerseOfDayOnContentsScreen(const std::shared_ptr<rizezivor::ContentsScreen>& screen,
                                               bool titleOnly) {
    if (screen && !titleOnly && screen->hasVerseOfTheDay() && mRizezivor) {
        // A day without a verse, or no support folder, leaves the last build standing.
        if (auto vod = mRizezivor->getVOD(Date::now())) {
            if (auto file = ContentsCallback::getVerseOfDayImageUrl()) setVerseOfDay(*vod, *file);
        }
    }
    // Logged on every call, so when nothing was built here it shows the result of an earlier
    // build.
    KAV_LOG_INFO(std::string("VOD: Setting successful ") + vodFlagText(getVodSuccessful()));
}

// Builds the picture for one verse and records the outcome. The caller must have checked
// mRizezivor, which is used here without a test. The verse is remembered before the build, so the
// editor and the video can still use it when the picture fails.
void Contents::setVerseOfDay(const VerseOfDayInfo& vod, const std::filesystem::path& file) {
    mLastVod = vod;
    // The old picture is not deleted first: the build replaces it in one step, so that a page
    // written meanwhile reads a whole picture; a failed build leaves it, and it is not shown.
    const common::String fontName = vod.bc ? vod.bc->getDisplayFontName() : common::String(u"");
    // This must come before the build: the compositor call below is given only the output file, so
    // text, reference, link and font have to be set up by then.
    mRizezivor->prepareTextOnImage(vod.text, vod.refString, vod.link, vod.rtl, fontName, vod.bc);
    if (mContentsDisplayWriter) mContentsDisplayWriter->setVerseOfTheDayDisplayCallback(mVodCallback);
    try {
        imprint::IMRHeadlessCompositor::generateImage_outputURL_format(file);
        setVerseOfDayResult(true, vod.refString);
        KAV_LOG_INFO(u"VOD: Built Verse of the Day image successfully");
    } catch (const std::exception& error) {
        // An exception from the build ends here as an unsuccessful result, so a failed picture
        // does not stop the contents screen's lookup.
        setVerseOfDayResult(false, vod.refString);
        KAV_LOG_WARNING(std::string("VOD: Failed to build Verse of the Day image: ") + error.what());
    }
}

// Flag and reference change under one lock, so a reader never sees the flag of one build with the
// reference of another.
void Contents::setVerseOfDayResult(bool successful, const common::String& referenceText) {
    std::scoped_lock lock(mVodMutex);
    mVodSuccessful = successful;
    mVodReferenceText = referenceText;
}

bool Contents::getVodSuccessful() const {
    std::scoped_lock lock(mVodMutex);
    return mVodSuccessful;
}

common::String Contents::getVodReferenceText() const {
    std::scoped_lock lock(mVodMutex);
    // The flag is read directly because getVodSuccessful would take the lock already held here a
    // second time.
    KAV_LOG_INFO(std::string("VOD: GetVodReferenceText: ") + vodFlagText(mVodSuccessful));
    // A failed build has stored its reference as well, but callers get empty text for it.
    return mVodSuccessful ? mVodReferenceText : common::String(u"");
}

// ---- The editor ----

void Contents::setVerseOfDayForEdit_avDelegate(const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate) {
    if (!mLastVod || !mRizezivor) return;
    // A copy, so the reference pointers passed on below stay valid even if a new build replaces
    // mLastVod meanwhile.
    const VerseOfDayInfo vod = *mLastVod;
    mVodDelegate = delegate;
    const common::String fontName = vod.bc ? vod.bc->getDisplayFontName() : common::String(u"");
    std::optional<common::String> link;
    if (mRizezivor->getLibrary() && vod.reference) {
        // The editor gets the library's deferred deep link in place of the verse's own link used
        // for the card. Without a library or a reference, or when the link is blank, it gets none.
        const common::String deepLink = mRizezivor->getLibrary()->getDeferredDeepLinkForReference(&*vod.reference);
        if (common::StringUtils::isNotBlank(deepLink)) link = deepLink;
    }
    AnalyticsSupport::sharedInstance().trackShareContent_contentType_reference(
        AnalyticsEvent::ShareType::image, vod.reference ? &*vod.reference : nullptr);
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    // Taking shared_from_this needs this object to be owned by a shared_ptr already; otherwise it
    // throws.
    editor.textViewDelegate = shared_from_this();
    // Sharing a video depends on the collection's feature, so only then is this object registered
    // as the editor's sharing delegate.
    if (vod.bc && vod.bc->getFeatures().hasFeature(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO)) {
        editor.sharingDelegate = shared_from_this();
    }
    // Prepares the text again for editing, since the shared setup may hold other content than this
    // verse by now.
    mRizezivor->prepareTextOnImage(vod.text, vod.refString, link, vod.rtl, fontName, vod.bc);
}

std::shared_ptr<platform::Screen> Contents::getTextViewController() {
    return std::make_shared<IMREditTextViewController>();
}

void Contents::lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) {
    if (orientation) {
        Utils::lockOrientation(mask, orientation);
    } else {
        Utils::lockOrientation(mask);
    }
}

// Hands the editor's picture to the media maker with the remembered verse. It relies on
// setVerseOfDayForEdit_avDelegate having stored a page that is still alive. A refusal here returns
// false and leaves the completion uncalled, so the caller learns of it from the return value
// alone.
bool Contents::createVideo(imprint::IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                           VideoCompletion completion) {
    auto fail = [] {
        KAV_LOG_INFO(u"createVideo: No current book collection");
        return false;
    };
    if (!mLastVod || !mLastVod->reference || !mLastVod->bc) return fail();
    const VerseOfDayInfo& vod = *mLastVod;
    if (!vod.bc->getBook_tab(vod.bookNumber, 0)) return fail();
    AudioVideoFileManager& maker = AudioVideoFileManager::sharedInstance();
    // The reader and the page are held weakly elsewhere; these locked pointers keep both alive
    // through the call, which matters for the page because it is passed on as a raw pointer.
    auto reader = maker.rizezivorPageDelegate.lock();
    if (!reader) return fail();
    auto delegate = mVodDelegate.lock();
    if (!delegate) return fail();
    // A reference without a chapter gives -1 and is taken as chapter 1; chapter 5 stays 5.
    const std::int32_t chapter = vod.reference->getChapterNumber() == -1 ? 1 : vod.reference->getChapterNumber();
    // The maker receives its own copy of the reference, which a later verse replacing mLastVod
    // cannot change.
    return maker.createVideo(config, picture, vod.bc, vod.bookNumber, chapter, 0,
                             std::make_shared<rizezivor::Reference>(*vod.reference), reader, delegate.get(), completion);
}

}  // namespace app
