/*
 * Moves the reader between contents screens and gives the HTML of the screen shown. A forward move
 * first checks the id against the library and then updates the id stack; the moves then go through
 * getScreenFromScreenId_titleOnly, which takes a new page writer, hands the screen to the callback
 * and runs the verse-of-the-day check, and pageOf writes the page with that writer. The current id
 * is kept apart from the stack, which holds the screens left behind. The questions further down
 * give an empty or false answer when the context, library or factory they need is missing.
 */
#include "contents/Contents.h"

#include "contents/ContentsCallback.h"

#include "ApplicationCommon/Helpers/SharedInstanceSlot.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "common/lang/Log.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "context/TestSupport.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace app {

namespace {

// A new page writer from the factory; none while the factory is not wired to a library (a
// publication still loading, or none), so that the model still answers its questions.
std::shared_ptr<rizezivor::ContentsDisplayWriter> freshContentsWriter(const std::shared_ptr<Vedodurod>& context) {
    if (!context || !context->getFactory()) return nullptr;
    try {
        // Only std::logic_error and its subclasses turn into an absent writer; another exception
        // passes through to the caller, which may be the constructor of Contents.
        return context->getFactory()->getContentsDisplayWriter();
    } catch (const std::logic_error& error) {
        KAV_LOG_WARNING(std::string("Contents: no page writer: ") + error.what());
        return nullptr;
    }
}

SharedInstanceSlot<Contents>& contentsSlot() {
    static SharedInstanceSlot<Contents> shared;
    return shared;
}

}  // namespace

std::shared_ptr<Contents> Contents::sharedInstance() { return contentsSlot().getOrMake(); }

// The new instance is complete before the slot is touched, so an exception from the constructor
// leaves the old one shared.
void Contents::resetSharedInstance() { contentsSlot().set(std::make_shared<Contents>()); }

void Contents::discardSharedInstance() { contentsSlot().set(nullptr); }

// Members are initialised in the order of their declaration: mRizezivor has to stay declared
// before mContentsDisplayWriter, whose initialiser reads it.
Contents::Contents()
    : mRizezivor(Vedodurod::sharedInstance()),
      mContentsDisplayWriter(freshContentsWriter(mRizezivor)),
      mVodCallback(std::make_shared<ContentsCallback>()) {}

Contents::~Contents() = default;

// ---- Moves ----

common::String Contents::pageOf(const std::shared_ptr<rizezivor::ContentsScreen>& screen) const {
    if (!screen || !mContentsDisplayWriter) return u"";
    return mContentsDisplayWriter->getHtmlForContentsScreen(*screen);
}

common::String Contents::getFirstScreen() {
    rizezivor::Contents* contents = getContents();
    auto first = contents ? contents->getFirstScreen() : nullptr;
    // Without a first screen there is nothing to show: the page and the stack stay.
    if (!first) return u"";
    // Both have to be emptied before the move: moveToScreen pushes the current id, so with C still
    // current the first screen would start with [C] on the stack and a way back.
    mPreviousScreens.clear();
    mCurrentScreenId.reset();
    return moveToScreen(first->getId());
}

common::String Contents::moveToScreen(const common::String& id) {
    // A link to a screen that is not there (a dangling link in the data) changes nothing: the
    // stack never holds an id without a screen.
    rizezivor::Contents* contents = getContents();
    if (id.isNull() || !contents || !contents->getScreens().getFromId(id)) return u"";
    // On A with an empty stack, a move to B leaves [A] and current B. The first move has no
    // current id and pushes nothing.
    if (mCurrentScreenId) mPreviousScreens.push_back(*mCurrentScreenId);
    mCurrentScreenId = id;
    mContentsScreen = getScreenFromScreenId_titleOnly(id, false);
    return pageOf(mContentsScreen);
}

common::String Contents::moveBackScreen() {
    if (mPreviousScreens.empty()) return u"";
    // The id is copied before pop_back destroys it. The screen being left is not kept: [A, B] with
    // current C becomes [A] with current B.
    mCurrentScreenId = mPreviousScreens.back();
    mPreviousScreens.pop_back();
    mContentsScreen = getScreenFromScreenId_titleOnly(*mCurrentScreenId, false);
    return pageOf(mContentsScreen);
}

common::String Contents::returnToPreviousScreen() {
    if (mPreviousScreens.empty() || !mCurrentScreenId) return u"";
    // The lookup takes the current id, not the top of the stack: [A] with current B shows B again
    // and leaves both as they are.
    mContentsScreen = getScreenFromScreenId_titleOnly(*mCurrentScreenId, false);
    return pageOf(mContentsScreen);
}

common::String Contents::getCurrentScreenHtml() const { return pageOf(mContentsScreen); }

// ---- Screen lookup ----

std::shared_ptr<rizezivor::ContentsScreen> Contents::getScreenFromScreenId_titleOnly(const common::String& id,
                                                                                     bool titleOnly) {
    // A writer that was missing at construction gets another chance here. The replacement comes
    // before the lookup, so it happens for an unknown id too.
    mContentsDisplayWriter = freshContentsWriter(mRizezivor);
    rizezivor::Contents* contents = getContents();
    std::shared_ptr<rizezivor::ContentsScreen> screen = contents ? contents->getScreens().getFromId(id) : nullptr;
    mVodCallback->setScreen(screen);
    // The writer is new, so it has to be given the callback again; without it the page would be
    // written with no source for the card's picture and reference.
    if (mContentsDisplayWriter) mContentsDisplayWriter->setVerseOfTheDayDisplayCallback(mVodCallback);
    checkVerseOfDayOnContentsScreen(screen, titleOnly);
    return screen;
}

// The pointer leads into the library and is not owned here; callers use it at once and do not
// store it.
rizezivor::Contents* Contents::getContents() const {
    if (!mRizezivor || !mRizezivor->getLibrary()) return nullptr;
    return &mRizezivor->getLibrary()->getContents();
}

// ---- Questions ----

bool Contents::hasContentsScreen() const {
    if (!mRizezivor || !mRizezivor->getLibrary() || !mRizezivor->getLibrary()->hasContentsScreen()) return false;
    return TestSupport::sharedInstance()->allowContents();
}

bool Contents::contentsShowArrow() const {
    if (!TestSupport::sharedInstance()->showArrow()) return false;
    return mRizezivor && mRizezivor->getFactory() && mRizezivor->getFactory()->contentsShowUpArrow();
}

bool Contents::alwaysLaunchContents() const {
    // hasContentsScreen comes first because it also proves that mRizezivor is set, which the next
    // operand dereferences unchecked.
    return hasContentsScreen() && mRizezivor->getFactory() && mRizezivor->getFactory()->launchContentsAlways();
}

std::optional<common::String> Contents::interfaceLanguageCode() const {
    if (!mRizezivor) return std::nullopt;
    auto language = mRizezivor->getConfig().getCurrentInterfaceLanguage();
    if (!language) return std::nullopt;
    return language->getCode();
}

common::String Contents::getContentsTitle() const {
    rizezivor::Contents* contents = getContents();
    if (!contents) return u"";
    // The screen pointer is null before the first move. The library needs no check of its own,
    // since getContents gives a pointer only when there is one.
    const common::String title = contents->getContentsScreenTitle(
        mContentsScreen.get(), interfaceLanguageCode().value_or(common::String::null()),
        mRizezivor->getLibrary()->getAppNames());
    return title.isNull() ? common::String(u"") : title;
}

std::optional<common::String> Contents::getContentsAudioFilename_index(std::int64_t index) const {
    if (!mContentsScreen) return std::nullopt;
    const auto& items = mContentsScreen->getItems();
    // The range is proved on the 64-bit value before the cast: 4294967296 cut to 32 bits would be
    // 0 and name the first item. With three items, 0 to 2 pass.
    if (index < 0 || index > std::numeric_limits<std::int32_t>::max() || index >= items.size()) return std::nullopt;
    const auto& item = items.get(static_cast<int>(index));
    if (!item || !item->getAudio()) return std::nullopt;
    const common::String file =
        item->getAudio()->getStringForLanguageOrDefaultOrFirst(interfaceLanguageCode().value_or(common::String(u"")));
    if (file.isNull() || file.isEmpty()) return std::nullopt;
    return file;
}

}  // namespace app
