/*
 * Reads pages, image motions and picture file names, and decides which object the pictures of the
 * common layer belong to. The start of a page stores its chapter number on the handler, and the
 * elements that follow find their chapter settings through that number and the current book. A
 * picture file name has no owner of its own in the file, so it goes to whichever object is open at
 * that moment. The overrides at the end do the same for image lists and single images, using the
 * current book, tab, collection or plan before or after the common lookup.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/media/Image.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/media/Images.h"
#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/plans/Plan.h"

#include <functional>
#include <vector>

namespace rizezivor {

using common::Image;
using common::ImageRect;
using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Tag = RizezivorConfigTag;

// A rectangle written as four numbers separated by single spaces (a comma counts as decimal
// point); none for any other count or for a piece that is no number.
std::shared_ptr<ImageRect> parseImageRect(const String& text) {
    std::vector<float> numbers;
    try {
        numbers = StringUtils::getFloatNumbersFromString(text, u' ');
    } catch (const std::exception&) {
        return nullptr;
    }
    // "0 0 0.5 1" gives a rectangle, while "0 0 1" has three numbers and gives null.
    if (numbers.size() != 4) return nullptr;
    return std::make_shared<ImageRect>(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// The chapter settings of the page being read in the current book; null without a book or
// before the book's first page.
std::shared_ptr<ChapterConfig> getPageChapterConfig(RizezivorConfigHandler& handler) {
    // A negative number means that no page of this book has been read.
    int32_t number = handler.getPageChapterNumberOfCurrentBook();
    if (number < 0) return nullptr;
    // This adds the settings when the chapter has none, so a page that only carries a motion or a
    // picture gets its entry here.
    return handler.getCurrentBook()->getOrAddChapterConfig(number);
}

void startPage(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String num = attributes.getValue(u"num");
    if (num.isNull()) return;
    // The text is tested before the conversion so that a bad value can be reported with its
    // original wording.
    if (!StringUtils::isPositiveInteger(num)) {
        handler.reportProblem(u"Not a page number in page: \"" + num + u"\"");
        return;
    }
    // The fallback of -1 is dropped by the next test, so no negative number is stored as the page.
    int32_t number = handler.getIntAttribute(attributes, u"num", -1);
    if (number < 0) return;
    // This has to happen before the elements inside the page are read, because
    // getPageChapterConfig depends on it. It is done even without a current book; only the
    // published character below needs one.
    handler.setPageChapterNumber(number);
    String character = attributes.getValue(u"char");
    if (StringUtils::isNotBlank(character) && handler.getCurrentBook()) {
        handler.getCurrentBook()->getOrAddChapterConfig(number)->setPublishedCharacter(character);
    }
}

void startImageMotion(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String start = attributes.getValue(u"start");
    String end = attributes.getValue(u"end");
    if (start.isNull() || end.isNull()) return;
    auto config = getPageChapterConfig(handler);
    if (!config) return;
    // A malformed text gives a null rectangle, yet the motion is still stored: start "0 0 1 1"
    // with end "0 0 1" keeps the start and a null end.
    config->setImageMotion(std::make_shared<common::ImageMotion>(parseImageRect(start), parseImageRect(end)));
}

// A picture file name goes to the first owner that is open: the chapter audio, the audio
// section, the page of a story book, the plan, the radio station.
std::function<void(const String&)> findPictureOwner(RizezivorConfigHandler& handler) {
    // The result is a setter that holds its owner by shared pointer, so the owner lives as long as
    // the setter. The order of the tests matters: several owners can be open at once, and an audio
    // open within a story book's page must get the picture before the page does.
    if (auto audio = handler.getCurrentAudio()) return [audio](const String& name) { audio->setImageFilename(name); };
    if (auto section = handler.getCurrentAudioSection()) {
        return [section](const String& name) { section->setImageFilename(name); };
    }
    // A story book without a page read so far does not end the search; the plan and the station
    // are still tried.
    if (Book::isStoryBook(handler.getCurrentBook().get())) {
        if (auto page = getPageChapterConfig(handler)) return [page](const String& name) { page->setImageFilename(name); };
    }
    if (auto plan = handler.getCurrentPlan()) {
        return [plan](const String& name) {
            // The name goes to the plan's first image, which is added when the list is empty. This
            // runs only when the setter is called, so a refused file name adds no image.
            if (plan->getImages().isEmpty()) plan->getImages().add();
            plan->getImages().get(0)->setFilename(name);
        };
    }
    if (auto station = handler.getCurrentRadioStation()) {
        return [station](const String& name) { station->setImageFilename(name); };
    }
    return nullptr;
}

bool endImageFilename(RizezivorConfigHandler& handler, const String& text) {
    auto owner = findPictureOwner(handler);
    // False means that no owner was open. A refused name still returns true below, as the element
    // did have an owner.
    if (!owner) return false;
    if (handler.acceptFilename(text)) owner(text);
    return true;
}

} // namespace

void registerPagesElements(RizezivorConfigHandler::Registry& registry) {
    // No end action is entered for a page here: its number stays in force until the next page
    // starts.
    registry.onStart(Tag::PAGE, startPage)
        .onStart(Tag::IMAGE_MOTION, startImageMotion)
        .onEnd(Tag::IMAGE_FILENAME, endImageFilename);
}

common::Images* RizezivorConfigHandler::getImages(const String& type) {
    // With a book open the type is ignored. The pointer refers into the book and must not outlive
    // it.
    if (mCurrentBook) return &mCurrentBook->getImages();
    return common::ConfigHandler::getImages(type);
}

common::Images* RizezivorConfigHandler::getCurrentImages(const String& type) {
    // The common lookup runs even when a tab type is open and its result is then discarded. Keep
    // the call in front unless it is known to have no effect of its own.
    common::Images* images = common::ConfigHandler::getCurrentImages(type);
    if (mCurrentTabType) return &mCurrentTabType->getImages();
    return images;
}

std::shared_ptr<Image> RizezivorConfigHandler::getCurrentContextImage() {
    if (auto image = common::ConfigHandler::getCurrentContextImage()) return image;
    if (mCurrentBookCollection) {
        // The collection holds its picture by value; the pointer shares the collection's life.
        return std::shared_ptr<Image>(mCurrentBookCollection, &mCurrentBookCollection->getImage());
    }
    // Reached only when neither the common layer nor a book collection supplies an image; the plan
    // is asked without a language.
    if (mCurrentPlan) return mCurrentPlan->getOrAddImage(String());
    return nullptr;
}

std::shared_ptr<Image> RizezivorConfigHandler::getCurrentImage(const XmlAttributes& attributes) {
    // Here the plan comes before the common layer, the reverse of getCurrentContextImage, and the
    // "lang" attribute selects which of its images is meant.
    if (mCurrentPlan) {
        if (auto image = mCurrentPlan->getOrAddImage(attributes.getValue(u"lang"))) return image;
    }
    return common::ConfigHandler::getCurrentImage(attributes);
}

} // namespace rizezivor
