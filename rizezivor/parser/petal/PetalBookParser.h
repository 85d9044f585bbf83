#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/petal/PetalBookFiles.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace common {
class AudioSource;
class ImageMotion;
} // namespace common

namespace rizezivor {

class Book;
class Chapter;

/// Reader of an illustrated book held in one HTML file: every story page (a "petal-page" div
/// that is no cover, title page, front or back matter) becomes a chapter, numbered from 1,
/// whose content is a small page of the book's head and the cleaned page, with the page's
/// picture, pan-and-zoom motion, narration and background audio. Nothing of the book can run
/// in the app's page (see PetalPageCleaner), and picture names that would leave the book's
/// folder are refused. A book too large or too costly to read, or one whose file carries the
/// format's mark but no page (cut short), gets one chapter saying so.
/// The reader refers to its book without owning it.
class PetalBookParser {
public:
    /// Books above this many characters are not read.
    static constexpr int kMaxBookLength = 32 * 1024 * 1024;

    explicit PetalBookParser(const std::shared_ptr<Book>& book) : mBook(book) {}

    /// True when the HTML text carries the format's version marker.
    static bool isPetalBook(const common::String& html);

    std::shared_ptr<Book> getBook() const { return mBook.lock(); }
    void setBook(const std::shared_ptr<Book>& book) { mBook = book; }

    /// Adds the book's story pages as chapters; narration and background files get the audio
    /// source's id when one is given.
    void addChaptersFromPetalBook(const common::String& html, const std::shared_ptr<common::AudioSource>& audioSource);

    /// The first "<head>...</head>" of the HTML, without anything that could run or ask another
    /// host (the sheets its styles import checked among the book's `files`); empty when none.
    static common::String getHtmlHead(const common::String& html, const PetalBookFiles& files = PetalBookFiles());
    static bool isPageIncluded(const common::String& classText);
    /// Form-decoded UTF-8 ("%20" and "+" are spaces); null stays null, and a name with a
    /// broken escape, or one that would leave the book's folder, gives null.
    static common::String decodeFilename(const common::String& filename);
    /// The id and ".mp3"; empty for a blank id.
    static common::String getAudioFilenameFromNarrationId(const common::String& id);
    /// The chapter page: "<html>", the head, the story body with the cleaned page (the files
    /// it loads checked among the book's `files`), "</html>"; a page that cannot be read within
    /// the bounds of the reader of outside markup says so in its body.
    static common::String buildChapterHtml(const common::String& head, const common::String& page,
                                           const PetalBookFiles& files = PetalBookFiles());

private:
    struct Page;

    void readPages(Book& book, const common::String& html, const std::shared_ptr<common::AudioSource>& audioSource);
    void emitPage(Book& book, std::int32_t number, const Page& page, const common::String& chapterHtml,
                  const std::shared_ptr<common::AudioSource>& audioSource);
    static void readBackground(Book& book, Page& page, const struct PetalTag& tag);
    static void addImageAndMotionIfAny(Chapter& chapter, const Page& page);
    static void addAudioIfAny(Book& book, Chapter& chapter, const Page& page,
                              const std::shared_ptr<common::AudioSource>& audioSource);
    static void addDamagedBookPage(Book& book, const common::String& reason);
    /// The page body that says why the page or book cannot be shown.
    static common::String damagedPage(const common::String& reason);

    std::weak_ptr<Book> mBook;
};

} // namespace rizezivor
