#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/usx/UsxChapter.h"
#include "rizezivor/parser/youversion/YouVersionHtmlHandler.h"

#include <memory>

namespace rizezivor {

/// Reader of the HTML of one online chapter into a USX chapter. Set the chapter number,
/// parse with the base's parseString, then take the chapter with getChapter.
///
/// A page cut short or otherwise not well-formed gives no chapter at all, so that a partly
/// read chapter is never shown or kept as if it were whole.
class YouVersionHtmlParser : public common::XmlParser {
public:
    YouVersionHtmlParser() = default;

    int getChapterNumber() const noexcept { return mChapterNumber; }
    void setChapterNumber(int chapterNumber) noexcept { mChapterNumber = chapterNumber; }

    /// The chapter of the last parse when it read the whole document; null before the first
    /// parse and after a failed one.
    std::shared_ptr<UsxChapter> getChapter() const;

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<YouVersionHtmlHandler> mHandler;
    int mChapterNumber = 0;
};

} // namespace rizezivor
