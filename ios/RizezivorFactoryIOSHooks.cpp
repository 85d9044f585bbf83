// The smaller library hooks: page writers, notification text, borders, contents settings,
// interface strings.

#include "ios/RizezivorFactoryIOS.h"

#include "ios/ContentsDisplayCallbackIos.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/build/AppPlatform.h"
#include "common/lang/Log.h"
#include "common/media/BorderImage.h"
#include "common/media/BorderImages.h"
#include "common/media/BorderPosition.h"
#include "common/media/ImageOrientation.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringFormatter.h"
#include "common/utils/StringManager.h"
#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/LayoutDisplayCallbackIos.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"
#include "rizezivor/writer/PlanDisplayWriter.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <string>

namespace ios {

using common::String;

// Answers the library's and the app's smaller requests: plan data, page writers, notification
// text, border images, contents settings and interface strings. Methods that need the library or
// the file manager call requireWiring before using them. Page writers are built anew for each call
// over the shared library, and the contents and layout writers also get a callback built on the
// file manager. loadPlan fills the plan it is given and numbers its days; a null plan throws,
// while a blank file name or a missing file returns false.
bool RizezivorFactoryIOS::loadPlan(const std::shared_ptr<rizezivor::Plan>& plan) {
    if (!plan) throw std::invalid_argument("loadPlan: no plan");
    requireWiring("loadPlan", false);
    // The reader adds to what the plan holds: a second read would repeat every day.
    if (plan->isLoaded()) return true;
    const String& filename = plan->getPlanFilename();
    if (common::StringUtils::isBlank(filename)) {
        KAV_LOG_WARNING("plan " + plan->getId().toUtf8() + " names no plan file");
        return false;
    }
    // The name comes from the publication: the text access joins it under the assets folder
    // with its containment check, and refuses it (none) when it would lead outside.
    std::optional<std::vector<String>> lines;
    // Only an IOException is turned into a missing file: lines stays empty and the check below
    // returns false. Other exceptions reach the caller.
    try {
        lines = loadStringsAndDecrypt(getBookFilename(filename));
    } catch (const common::IOException& error) {
        // A data file that exists but cannot be read counts as missing.
        KAV_LOG_ERROR("plan file " + filename.toUtf8() + ": " + error.what());
    }
    // Only an absent result is a failure. A file that was read but has no lines still goes to the
    // parser.
    if (!lines) {
        KAV_LOG_WARNING("no plan file " + filename.toUtf8() + " for plan " + plan->getId().toUtf8());
        return false;
    }
    rizezivor::PlanParser(mLibrary).loadPlanFromStringList(*plan, *lines);
    // Stored progress finds a day by its number as the n-th day of the list: a file that
    // skips, repeats or does not start at 1 is numbered 1, 2, 3, ... in file order.
    const auto& days = plan->getDays().items();
    // Each day is compared with its place in the list, so days read as 1, 3, 3 become 1, 2, 3: the
    // second is renumbered with a warning and the third already fits. The order of the list does
    // not change.
    for (std::size_t i = 0; i < days.size(); ++i) {
        const auto expected = static_cast<std::int32_t>(i + 1);
        if (days[i]->getDay() == expected) continue;
        KAV_LOG_WARNING("plan file " + filename.toUtf8() + ": day " + std::to_string(days[i]->getDay()) +
                        " numbered " + std::to_string(expected));
        days[i]->setDay(expected);
    }
    return true;
}

String RizezivorFactoryIOS::getHtmlForPlanChooserPage(const String& tabName) {
    requireWiring("getHtmlForPlanChooserPage", false);
    using rizezivor::PlanState;
    // The chooser's tabs by name; any other name shows the plans not yet taken up.
    std::set<PlanState> states{PlanState::AVAILABLE};
    // Names are compared exactly, so "Active" falls back to the default. The tabs overlap: a
    // completed plan appears under both "available" and "completed", while a stopped one appears
    // only under "available".
    if (tabName == u"active") {
        states = {PlanState::STARTED};
    } else if (tabName == u"available") {
        states = {PlanState::AVAILABLE, PlanState::COMPLETED, PlanState::STOPPED};
    } else if (tabName == u"completed") {
        states = {PlanState::COMPLETED};
    }
    return rizezivor::PlanDisplayWriter(mLibrary).getHtmlForPlanChooserPage(states);
}

bool RizezivorFactoryIOS::loadContentsFromAssetsFile() {
    requireWiring("loadContentsFromAssetsFile", false);
    // The loader's result is reduced to its success flag; callers learn that loading failed, but
    // not why.
    return rizezivor::FactoryCommon::loadContentsFromAssetsFile(*mFileManager, *mLibrary).getSuccess();
}

std::shared_ptr<rizezivor::ContentsDisplayWriter> RizezivorFactoryIOS::getContentsDisplayWriter() {
    requireWiring("getContentsDisplayWriter", false);
    auto writer = std::make_shared<rizezivor::ContentsDisplayWriter>(mLibrary, common::ExportType::APP);
    writer->setCallback(std::make_shared<ContentsDisplayCallbackIos>(mFileManager));
    return writer;
}

std::shared_ptr<rizezivor::LayoutDisplayWriter> RizezivorFactoryIOS::getLayoutDisplayWriter() {
    requireWiring("getLayoutDisplayWriter", false);
    auto writer = std::make_shared<rizezivor::LayoutDisplayWriter>(mLibrary, common::ExportType::APP);
    writer->setCallback(std::make_shared<LayoutDisplayCallbackIos>(mFileManager));
    return writer;
}

std::shared_ptr<rizezivor::RizezivorConfigWriter> RizezivorFactoryIOS::getRizezivorConfigWriter() {
    requireWiring("getRizezivorConfigWriter", false);
    return std::make_shared<rizezivor::RizezivorConfigWriter>(mLibrary, mLibrary->getProgramVersion(), nullptr);
}

String RizezivorFactoryIOS::getVerseTextFromChapter(const rizezivor::Reference& reference,
                                                    const CollectionPtr& collection) {
    // The wiring check is inside the try as well, so a factory that is not set up yields an empty
    // text and a log entry instead of an exception.
    try {
        requireWiring("getVerseTextFromChapter", false);
        DisplayWriterIOS writer(mLibrary, common::ExportType::APP);
        String text = writer.getNotificationVerseText(collection, reference);
        // A null text becomes an empty one, so callers need no null check.
        return text.isNull() ? String(u"") : text;
    } catch (const std::exception& error) {
        KAV_LOG_ERROR(std::string("no verse text for the notification: ") + error.what());
        return String(u"");
    }
}

bool RizezivorFactoryIOS::isElementIncludedInNotification(const rizezivor::SfmMarkerTypeSet& markerTypes) {
    using rizezivor::SfmMarkerType;
    // One excluded type is enough to leave the element out, whatever other types the set holds. An
    // empty set is included.
    for (const SfmMarkerType& excluded : {SfmMarkerType::REFERENCE, SfmMarkerType::SECTION_HEADING,
                                          SfmMarkerType::ILLUSTRATION, SfmMarkerType::VIDEO}) {
        if (markerTypes.contains(excluded)) return false;
    }
    return true;
}

std::optional<std::vector<String>> RizezivorFactoryIOS::getIllustrationFilenamesFromAssets() {
    requireWiring("getIllustrationFilenamesFromAssets", false);
    return mFileManager->getFilenamesFromAssets(String(u"illustrations"));
}

bool RizezivorFactoryIOS::hasAudio(const BookPtr& book, const ChapterPtr& chapter) const {
    if (!book) return false;
    // A story book is asked as a whole and its chapter is ignored, so the chapter may be null. For
    // other books a null chapter means no audio.
    if (book->isStoryBook()) return book->hasAudio();
    return chapter && chapter->hasAudio();
}

bool RizezivorFactoryIOS::hasBorder(const BookPtr& book, const ChapterPtr& chapter) const {
    requireWiring("hasBorder", false);
    // Asked first, so an app without border images answers false before any chapter is looked up.
    if (!mLibrary->getAppConfig().hasBorderImages()) return false;
    if (!book) return false;
    // Without a chapter the introduction stands in; it is looked up, never created.
    ChapterPtr target = chapter ? chapter : book->getChapter(0);
    // The target is still null when no chapter was given and the book has no chapter 0; the
    // library then gets a null pointer. The local pointer keeps a chapter that was found alive
    // during the call.
    return mLibrary->isBorderDisplayed(book.get(), target.get());
}

String RizezivorFactoryIOS::getBorderImageFilename(const String& positionWord, bool portrait) const {
    requireWiring("getBorderImageFilename", false);
    using common::BorderPosition;
    static const std::pair<std::u16string_view, BorderPosition> kWords[] = {
        {u"TL", BorderPosition::TOP_LEFT},    {u"TP", BorderPosition::TOP},        {u"TR", BorderPosition::TOP_RIGHT},
        {u"L", BorderPosition::LEFT},         {u"R", BorderPosition::RIGHT},       {u"BL", BorderPosition::BOTTOM_LEFT},
        {u"BT", BorderPosition::BOTTOM},      {u"BR", BorderPosition::BOTTOM_RIGHT},
    };
    // A word that is not in the table keeps this default, the top border. "BL" with portrait false
    // asks for the bottom left image in landscape.
    BorderPosition position = BorderPosition::TOP;
    for (const auto& [word, value] : kWords) {
        // The words in the table differ, so at most one matches and the loop needs no early exit.
        if (positionWord.view() == word) position = value;
    }
    const common::ImageOrientation orientation =
        portrait ? common::ImageOrientation::PORTRAIT : common::ImageOrientation::LANDSCAPE;
    common::AppConfig& config = mLibrary->getAppConfig();
    if (!config.hasBorderImages()) return String(u"");
    auto image = config.getBorderImages().getImage(position, orientation);
    // No image for this position and orientation, or an image without a file name, gives an empty
    // string like an app without borders, never a null one.
    if (!image || image->getFilename().isNull()) return String(u"");
    return image->getFilename();
}

bool RizezivorFactoryIOS::launchContentsAlways() const {
    requireWiring("launchContentsAlways", false);
    // Only the "always" setting counts here; every other launch action gives false.
    return mLibrary->getContents().getLaunchAction() == rizezivor::ContentsLaunchAction::ALWAYS_SHOW_CONTENTS;
}

bool RizezivorFactoryIOS::contentsShowUpArrow() const {
    requireWiring("contentsShowUpArrow", false);
    return mLibrary->getContents().getNavigationType() == rizezivor::ContentsNavigationType::UP_NAVIGATION;
}

std::int32_t RizezivorFactoryIOS::getSplashScreenDuration() const {
    requireWiring("getSplashScreenDuration", false);
    return mLibrary->getAppConfig().getSplashScreenDuration(common::AppPlatform::IOS);
}

String RizezivorFactoryIOS::getDownloadingMessage(const String& bookName, std::int32_t chapterNumber,
                                                  bool useBookName) const {
    String message = getString(String(u"Audio_Downloading"));
    // When the string table gives null, the message becomes empty and so does the result.
    if (message.isNull()) message = String(u"");
    const String book = useBookName && !bookName.isNull() ? bookName : String(u"");
    // Without useBookName the number is dropped along with the name. A message "%book %chapter"
    // with "Mark" and 4 gives "Mark 4", but only the space between them when the flag is false.
    const String chapter = useBookName ? String::number(chapterNumber) : String(u"");
    // Plain text replacement, never a pattern: a "$" or a backslash in a book name stays as it is.
    return message.replace(u"%book", book.view()).replace(u"%chapter", chapter.view());
}

String RizezivorFactoryIOS::getString(const String& stringId) {
    return common::StringManager::INSTANCE.getString(stringId);
}

String RizezivorFactoryIOS::getStringFormat(const String& stringId, const std::vector<String>& values) {
    // Each string becomes one formatter argument in the same order, so a value's place in the
    // vector is its argument position.
    std::vector<common::StringFormatter::Argument> arguments(values.begin(), values.end());
    return common::StringManager::INSTANCE.getStringFormat(stringId, arguments);
}

} // namespace ios
