/*
 * Writes the page elements of a book and several image collections. Pages come either from the
 * chapters of a loaded book, through writePageConfigs, or from single values that
 * writeBookPagesOrAudio passes for a story book that is not loaded; both end in the same
 * writePageConfig overload. The image part covers the text-on-image pictures, registered as a
 * scripture section, and the illustrations and borders for the app.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/media/ImageCollections.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageMotionType.h"
#include "common/media/ImageRect.h"
#include "common/media/Images.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

#include <algorithm>
#include <vector>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// A missing rectangle gives an empty attribute value, so start and end are both present on a
// motion element.
String getRectText(const std::shared_ptr<common::ImageRect>& rect) { return rect ? rect->getAsString() : String(u""); }

// Position of the text-on-image collections among the scripture sections.
constexpr int kTextOnImageRank = 6;

void writeTextOnImageSection(RizezivorConfigWriter& writer) { writer.writeTextOnImageImages(); }

} // namespace

void registerPagesSections(RizezivorConfigWriter::Registry& registry) {
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + kTextOnImageRank, writeTextOnImageSection);
}

void RizezivorConfigWriter::writePageConfigs(int level, const Book& book) {
    // Chapters and the introduction are made on first use, so the lists are reached through
    // the book's own (non-const) getters.
    Book& target = const_cast<Book&>(book);
    // Asking first avoids creating an introduction merely by writing the book. It goes ahead of
    // the chapters, outside the sort below.
    if (target.hasIntroduction()) {
        if (auto introduction = target.getIntroduction()) writePageConfig(level, book, *introduction);
    }
    std::vector<const Chapter*> chapters;
    // Pointers are sorted instead of the book's own list, so writing leaves the chapter order in
    // the book alone. They are borrowed and serve only within this method.
    for (const auto& chapter : target.getChapters()) chapters.push_back(chapter.get());
    // A stable sort keeps chapters with the same number in the book's order, so repeated writes
    // agree.
    std::stable_sort(chapters.begin(), chapters.end(), [](const Chapter* a, const Chapter* b) {
        return a->getChapterNumber() < b->getChapterNumber();
    });
    for (const Chapter* chapter : chapters) writePageConfig(level, book, *chapter);
}

// Unpacks a chapter into plain values, so that loaded and unloaded books share one page format.
void RizezivorConfigWriter::writePageConfig(int level, const Book& book, const Chapter& chapter) {
    writePageConfig(level, chapter.getChapterNumber(), book, chapter.getPublishedChapterCharacter(),
                    chapter.getAudioInfo().get(), chapter.getImageFilename(), chapter.getImageMotion().get());
}

// Audio and motion may be null. The page element is written even when nothing goes inside it.
void RizezivorConfigWriter::writePageConfig(int level, int chapterNumber, const Book& book, const String& publishedChar,
                                            const AudioInfo* audio, const String& imageFilename,
                                            const common::ImageMotion* motion) {
    String start = u"<page num=\"" + String::number(chapterNumber) + u"\"";
    if (StringUtils::isNotBlank(publishedChar)) start += u" char=\"" + encodeForXml(publishedChar) + u"\"";
    addLine(level, start + u">");
    if (audio) writeAudioInfo(level + 1, *audio, false);
    // Pictures belong to story book pages only; for other books the image name and motion passed
    // in are ignored.
    if (book.isStoryBook()) {
        writeImageFilename(level + 1, imageFilename);
        writeImageMotion(level + 1, motion);
    }
    addLine(level, u"</page>");
}

void RizezivorConfigWriter::writeImageFilename(int level, const String& filename) {
    if (StringUtils::isBlank(filename)) return;
    // Escaped in full: a bracket or quote in a name must not break the next reading.
    addLine(level, u"<image-filename>" + encodeForXml(filename) + u"</image-filename>");
}

void RizezivorConfigWriter::writeImageMotion(int level, const common::ImageMotion* motion) {
    // Only a custom motion has its rectangles written; with any other type, or none, the page has
    // no motion element.
    if (!motion || motion->getMotionType() != common::ImageMotionType::CUSTOM) return;
    addLine(level, u"<image-motion start=\"" + getRectText(motion->getStartRect()) + u"\" end=\"" +
                       getRectText(motion->getEndRect()) + u"\"/>");
}

void RizezivorConfigWriter::writeTextOnImageImages() {
    Config& config = getConfig();
    // All three conditions must hold, so the builder form never gets these pictures from here.
    if (!config.isQelmo() || !isForApp() || !config.hasFeature(RizezivorFeatureName::TEXT_ON_IMAGE)) return;
    // The fixed list sets the order, background before watermark. A collection that does not exist
    // is passed over.
    for (const char16_t* type : {u"background", u"watermark"}) {
        if (auto images = config.getImageCollections().getImages(type)) writeImageCollection(1, *images);
    }
}

// Does not test the form itself, so the caller must call it for the app only. Missing
// illustrations are skipped, and the borders are handled either way.
void RizezivorConfigWriter::writeImageCollectionsForApp() {
    if (auto illustrations = getAppConfig().getIllustrations()) writeImageCollection(1, *illustrations);
    writeBorderImages();
}

} // namespace rizezivor
