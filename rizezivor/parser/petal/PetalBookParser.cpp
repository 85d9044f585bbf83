#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/config/style/StyleDeclarations.h"
#include "common/files/FileInfoList.h"
#include "common/io/ContainedPath.h"
#include "common/io/InputLimits.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BackgroundAudioMode.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/PercentDecoding.h"
#include "rizezivor/parser/petal/PetalActiveContent.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"
#include "rizezivor/parser/petal/PetalTag.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace rizezivor {

using common::Regex;
using common::String;
using common::StringUtils;

/// The page being read: where it starts and what its tags said.
struct PetalBookParser::Page {
    int start = -1;
    bool included = true;
    String picture;
    std::shared_ptr<common::ImageMotion> motion;
    String duration;
    String backgroundAudio;
    String backgroundVolume;
    std::vector<String> narrationIds;
};

namespace {

/// Pages of the book cannot run anything, whatever the book carries, nor ask for anything but
/// the app's own: its file pages, the page's own origin (its page server), its file scheme and
/// pictures written into the page.
constexpr const char16_t* kStoryPagePolicy =
    u"<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src 'self' file: localfile: "
    u"data:; media-src 'self' file: localfile:; style-src 'self' file: localfile: 'unsafe-inline'; font-src 'self' "
    u"file: localfile: data:; script-src 'none'; object-src 'none'; frame-src 'none'; base-uri 'none'; "
    u"form-action 'none'\">";

bool contains(const String& text, std::u16string_view part) { return text.view().find(part) != std::u16string_view::npos; }

/// The text without the white space at its end (between one page and the next).
String trimEnd(const String& text) {
    int end = text.length();
    while (end > 0 && text.view()[static_cast<std::size_t>(end - 1)] <= u' ') --end;
    return text.substring(0, end);
}

/// The volume fraction as a percentage; none for text that is no number above 0.
std::optional<std::int32_t> volumePercent(const String& text) {
    const std::string utf8 = StringUtils::trim(text).toUtf8();
    char* end = nullptr;
    const double value = std::strtod(utf8.c_str(), &end);
    if (end == utf8.c_str() || !(value > 0)) return std::nullopt;
    const double percent = std::trunc(value * 100.0);
    if (percent >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(percent);
}

/// A page's rectangle by the motions' lenient reader: four numbers at single spaces, a decimal
/// comma read as a point; none for any other count, and none for a piece that is no number
/// (an empty one between two spaces too), so that one mistyped rectangle loses nothing else of
/// the book.
std::shared_ptr<common::ImageRect> pageRect(const String& text) {
    try {
        return common::ImageMotion::getRectFromString(text);
    } catch (const common::NumberFormatException&) {
        return nullptr;
    }
}

/// A size in whole megabytes, as "32 MB".
String megabytes(std::size_t bytes) { return String::number(static_cast<long long>(bytes >> 20)) + u" MB"; }

} // namespace

bool PetalBookParser::isPetalBook(const String& html) {
    return !html.isNull() && html.view().find(u"PetalFormatVersion") != std::u16string_view::npos;
}

void PetalBookParser::addChaptersFromPetalBook(const String& html,
                                               const std::shared_ptr<common::AudioSource>& audioSource) {
    const auto book = getBook();
    if (!book || html.isNull()) return;
    if (html.length() > kMaxBookLength) {
        addDamagedBookPage(*book, u"The book is too large to be read (" + String::number(html.length()) +
                                      u" characters; at most " + String::number(kMaxBookLength) + u").");
        return;
    }
    try {
        readPages(*book, html, audioSource);
    } catch (const common::RegexTimeoutException&) {
        addDamagedBookPage(*book, String(u"The book's pages could not be read in time: the file may be damaged."));
    }
}

void PetalBookParser::readPages(Book& book, const String& html,
                                const std::shared_ptr<common::AudioSource>& audioSource) {
    // The sheets the book's styles import and the documents its <use>s draw from are its files.
    const PetalBookFiles files(book.getAssociatedHtmlFiles());
    const String head = getHtmlHead(html, files);
    Page page;
    std::int32_t number = 1;
    bool anyPage = false;
    PetalTagScanner scanner(html);
    PetalTag tag;
    while (scanner.next(tag)) {
        if (tag.closing) continue;
        const String classText = tag.classText();
        if (tag.name == u"div" && contains(classText, u"petal-page")) {
            anyPage = true;
            // The page ends where the next one's tag begins: nothing of either is lost.
            if (page.start >= 0 && page.included) {
                emitPage(book, number, page, buildChapterHtml(head, trimEnd(html.substring(page.start, tag.start)), files),
                         audioSource);
                ++number;
            }
            page = Page{};
            page.start = tag.start;
            page.included = isPageIncluded(classText);
            page.backgroundAudio = decodeFilename(tag.attribute(u"data-backgroundaudio"));
            page.backgroundVolume = tag.attribute(u"data-backgroundaudiovolume");
        } else if (tag.name == u"div" && contains(classText, u"petal-backgroundImage")) {
            readBackground(book, page, tag);
        } else if (tag.name == u"img") {
            const String source = tag.attribute(u"src");
            if (!StringUtils::isBlank(source) && StringUtils::isBlank(page.picture)) page.picture = decodeFilename(source);
        } else if (tag.name == u"span" && contains(classText, u"audio-sentence")) {
            page.narrationIds.push_back(tag.attribute(u"id"));
        }
    }
    // A file that says it is a book but holds no page at all was cut short or damaged: the
    // reader is told so rather than shown an empty book.
    if (!anyPage && isPetalBook(html)) {
        addDamagedBookPage(book, String(u"This book cannot be shown: its file holds no pages. It may be damaged or "
                                        u"cut short; the publisher can send it again."));
        return;
    }
    if (page.start >= 0 && page.included) {
        const String rest = html.substring(page.start).replace(u"</html>", u"").replace(u"</body>", u"");
        emitPage(book, number, page, buildChapterHtml(head, trimEnd(rest), files), audioSource);
    }
}

void PetalBookParser::emitPage(Book& book, std::int32_t number, const Page& page, const String& chapterHtml,
                               const std::shared_ptr<common::AudioSource>& audioSource) {
    const auto chapter = book.getOrAddChapter(number);
    chapter->setContentHtml(chapterHtml);
    addImageAndMotionIfAny(*chapter, page);
    addAudioIfAny(book, *chapter, page, audioSource);
}

void PetalBookParser::readBackground(Book& book, Page& page, const PetalTag& tag) {
    static const Regex url = Regex::fromData(u"url\\('(.*?)'\\)");
    const common::StyleDeclarations style(StringUtils::nullToEmpty(tag.attribute(u"style")).replace(u"&quot;", u"'"));
    const String image = style.getPropertyValue(String(u"background-image"));
    if (!StringUtils::isBlank(image)) {
        common::Matcher matcher = url.matcher(image);
        if (matcher.find()) page.picture = decodeFilename(matcher.group(1));
    }
    // A rectangle that does not read leaves the motion custom, without that rectangle.
    const String initial = tag.attribute(u"data-initialrect");
    if (!StringUtils::isBlank(initial)) {
        page.motion = std::make_shared<common::ImageMotion>();
        page.motion->setStartRect(pageRect(initial));
    }
    const String final = tag.attribute(u"data-finalrect");
    if (!StringUtils::isBlank(final) && page.motion) page.motion->setEndRect(pageRect(final));
    page.duration = tag.attribute(u"data-duration");
    book.setBookType(BookType::PICTURE_STORY);
}

void PetalBookParser::addImageAndMotionIfAny(Chapter& chapter, const Page& page) {
    if (!chapter.hasImage() && !StringUtils::isBlank(page.picture)) chapter.setImageFilename(page.picture);
    if (!chapter.hasImageMotion()) chapter.setImageMotion(page.motion);
}

void PetalBookParser::addAudioIfAny(Book& book, Chapter& chapter, const Page& page,
                                    const std::shared_ptr<common::AudioSource>& audioSource) {
    if (chapter.getAudioInfo()) return;
    const auto audio = book.addAudio(chapter.getChapterNumber());
    if (!StringUtils::isBlank(page.duration)) audio->setDurationSeconds(page.duration);
    for (const String& id : page.narrationIds) {
        const String filename = getAudioFilenameFromNarrationId(id);
        if (StringUtils::isBlank(filename) || !book.getAssociatedHtmlFiles().hasFilename(filename)) continue;
        const auto file = audio->addAudioFile(filename);
        file->setId(id);
        if (audioSource) file->setAudioSourceId(audioSource->getId());
    }
    if (!StringUtils::isBlank(page.backgroundAudio)) {
        const auto background = audio->getBackgroundAudioFile();
        background->setFilename(StringUtils::filenameWithoutPath(page.backgroundAudio));
        if (audioSource) background->setAudioSourceId(audioSource->getId());
        audio->setBackgroundAudioMode(BackgroundAudioMode::PLAY_FILE);
        if (!StringUtils::isBlank(page.backgroundVolume)) {
            if (const auto percent = volumePercent(page.backgroundVolume)) background->setVolume(*percent);
        }
    } else if (book.hasBackgroundAudioFiles()) {
        audio->setBackgroundAudioMode(BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    }
}

void PetalBookParser::addDamagedBookPage(Book& book, const String& reason) {
    book.getOrAddChapter(1)->setContentHtml(buildChapterHtml(String(u""), damagedPage(reason)));
}

String PetalBookParser::damagedPage(const String& reason) {
    return u"<div class=\"story-damaged\"><p>" + common::HtmlUtils::escapeHtml(reason) + u"</p></div>";
}

String PetalBookParser::getHtmlHead(const String& html, const PetalBookFiles& files) {
    static const Regex head = Regex::fromData(u"<head(?:\\s[^>]*)?>.*?</head\\s*>", Regex::DotAll | Regex::CaseInsensitive);
    common::Matcher matcher = head.matcher(html);
    if (!matcher.find()) return String(u"");
    // A head that nests too deep to be read is left out: the pages still show.
    return StringUtils::nullToEmpty(PetalActiveContent::cleanHead(matcher.group(), files));
}

bool PetalBookParser::isPageIncluded(const String& classText) {
    for (std::u16string_view name : {u"cover", u"titlePage", u"petal-frontMatter", u"petal-backMatter"}) {
        if (contains(classText, name)) return false;
    }
    return true;
}

String PetalBookParser::decodeFilename(const String& filename) {
    if (filename.isNull()) return filename;
    const auto decoded = PercentDecoding::decode(filename, true);
    if (!decoded || !common::ContainedPath::isInside(*decoded)) return String();
    return *decoded;
}

String PetalBookParser::getAudioFilenameFromNarrationId(const String& id) {
    return StringUtils::isBlank(id) ? String(u"") : id + u".mp3";
}

String PetalBookParser::buildChapterHtml(const String& head, const String& page, const PetalBookFiles& files) {
    // Every step works on the parser's reading of the page, as the engine reads it.
    common::HtmlParsedTree::Outcome outcome = common::HtmlParsedTree::Outcome::Read;
    String cleaned = PetalPageCleaner::cleanPage(page, files, &outcome);
    if (outcome == common::HtmlParsedTree::Outcome::TooDeep) {
        cleaned = damagedPage(u"This page cannot be shown: its markup nests more than " +
                              String::number(PetalActiveContent::kMaxNesting) + u" elements deep. The file may be damaged.");
    } else if (outcome == common::HtmlParsedTree::Outcome::TooManyAttributes) {
        cleaned = damagedPage(u"This page cannot be shown: a tag of its markup holds more than " +
                              String::number(static_cast<long long>(common::HtmlParsedTree::kMaxAttributes)) +
                              u" attributes. The file may be damaged.");
    } else if (outcome == common::HtmlParsedTree::Outcome::TooLarge) {
        cleaned = damagedPage(u"This page cannot be shown: its markup makes the page grow far beyond its text "
                              u"(over " + String::number(static_cast<long long>(common::InputLimits::MaxMarkupTreeBytesPerByte)) +
                              u" times its size) or past what one page may hold (" + megabytes(common::InputLimits::MaxMarkupTreeBytes) +
                              u" read, " + megabytes(common::InputLimits::MaxMarkupWrittenBytes) + u" written). The file may be damaged.");
    }
    // The policy goes first in the head, before anything of the book's own.
    String safeHead = StringUtils::isBlank(head) ? u"<head>" + String(kStoryPagePolicy) + u"</head>" : head;
    if (!StringUtils::isBlank(head)) {
        const int close = head.indexOf(u'>');
        safeHead = head.substring(0, close + 1) + kStoryPagePolicy + head.substring(close + 1);
    }
    return u"<html>\n" + safeHead + u"\n<body class=\"story\">\n" + cleaned + u"\n</body>\n</html>";
}

} // namespace rizezivor
