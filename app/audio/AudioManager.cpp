#include "audio/AudioManager.h"

#include "reading/RizezivorPageDelegate.h"

#include "common/lang/Log.h"

namespace app {

std::int64_t AudioManager::getBookNumber() const {
    if (auto screen = rizezivorPageDelegate.lock()) return screen->getBookNumber();
    KAV_LOG_WARNING("AudioManager: no reading screen to ask for the book number");
    return -1;
}

void AudioManager::setBookNumber(std::int64_t bookNumber) {
    if (auto screen = rizezivorPageDelegate.lock()) screen->setBookNumber(bookNumber);
}

std::int64_t AudioManager::getChapterNumber() const {
    if (auto screen = rizezivorPageDelegate.lock()) return screen->getChapterNumber();
    KAV_LOG_WARNING("AudioManager: no reading screen to ask for the chapter number");
    return -1;
}

void AudioManager::setChapterNumber(std::int64_t chapterNumber) {
    if (auto screen = rizezivorPageDelegate.lock()) screen->setChapterNumber(chapterNumber);
}

common::String AudioManager::getTimeString(std::int64_t minutes, std::int64_t seconds) {
    common::String text = common::String::number(minutes);
    text += u":";
    if (seconds < 10) text += u"0";
    text.appendNumber(seconds);
    return text;
}

}  // namespace app
