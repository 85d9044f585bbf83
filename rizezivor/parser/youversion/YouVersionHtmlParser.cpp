/*
 * Makes a fresh handler on each createHandler call, with the chapter number set by then, and gives
 * out its chapter only when complete.
 */
#include "rizezivor/parser/youversion/YouVersionHtmlParser.h"

namespace rizezivor {

std::shared_ptr<UsxChapter> YouVersionHtmlParser::getChapter() const {
    if (!mHandler || !mHandler->isComplete()) return nullptr;
    return mHandler->getChapter();
}

std::shared_ptr<common::XmlHandler> YouVersionHtmlParser::createHandler() {
    mHandler = std::make_shared<YouVersionHtmlHandler>(mChapterNumber);
    return mHandler;
}

} // namespace rizezivor
