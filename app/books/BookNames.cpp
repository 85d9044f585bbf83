// A book's names, the colours of its selector button and the picture above a chapter. Every
// answer is read afresh from the library book, the configuration and the context.

#include "books/Book.h"

#include "ApplicationCommon/Colors.h"
#include "ApplicationCommon/Extensions/StringExtensions.h"
#include "context/Vedodurod.h"
#include "colors/ColorNumber.h"
#include "common/appdef/AppConfig.h"
#include "common/config/PropertyName.h"
#include "common/config/color/ColorDefs.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/Color.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

namespace app {

using common::String;
using common::StringUtils;

namespace {

// Counted in characters as a reader sees them, not in UTF-16 units, because firstCharacters does
// the cutting: "Genesis" becomes "Gen".
constexpr int kAbbrevLength = 3;
/// The button background when the style's value is not a "#" colour.
constexpr std::u16string_view kDefaultButtonBackground = u"e8e8e8";

// String tells null from empty. The getters below pass library text through here, so their callers
// can test isEmpty and append without handling null as well.
String orEmpty(const String& text) { return text.isNull() ? String(u"") : text; }

/// The first `count` characters as a reader counts them, so a letter keeps its marks and an
/// emoji sequence or Hangul syllable stays whole.
String firstCharacters(const String& text, int count) {
    // Text that already fits is returned whole, so substring is never asked for a range past the
    // end of the text.
    if (StringExtensions::characterCount(text) <= count) return text;
    return StringExtensions::substring(text, 0, count);
}

}  // namespace

String Book::getName() const { return mBook ? orEmpty(mBook->getName()) : String(u""); }
String Book::getFilename() const { return mBook ? orEmpty(mBook->getFilename()) : String(u""); }
String Book::getAbbrevName() const { return mBook ? orEmpty(mBook->getAbbrevName()) : String(u""); }
String Book::getBookGroup() const { return mBook ? orEmpty(mBook->getGroup()) : String(u""); }

// Takes two lookups: the book's group gives a string id, and the context turns that id into
// display text. A blank id or a missing context gives empty text; the raw group is not used as a
// fallback.
String Book::getGroupDisplayName() const {
    if (!mBook) return String(u"");
    const String id = rizezivor::Book::getBookGroupStringId(mBook->getGroup());
    auto ctx = context();
    if (!StringUtils::isNotBlank(id) || !ctx) return String(u"");
    return orEmpty(ctx->getString(id));
}

// In list view the full name is used even when an abbreviation exists. Otherwise, or without a
// context, the abbreviation wins and the name stands in when it is empty.
String Book::getButtonTitle() const {
    auto ctx = context();
    if (ctx && ctx->useListView()) return getName();
    String abbreviation = getAbbrevName();
    return abbreviation.isEmpty() ? getName() : abbreviation;
}

// Unlike getButtonTitle, this ignores the view and enforces a length limit. An abbreviation over
// the limit is not trimmed but replaced by the start of the name: with a limit of 5, one of 5
// characters is kept, while one of 6 gives way to the first three characters of the name.
String Book::getButtonAbbrev() const {
    String abbreviation = getAbbrevName();
    if (abbreviation.isEmpty() || StringExtensions::characterCount(abbreviation) > Vedodurod::getMaxBookLengthName()) {
        abbreviation = makeAbbrev();
    }
    return abbreviation.isEmpty() ? getName() : abbreviation;
}

String Book::makeAbbrev() const { return firstCharacters(getName(), kAbbrevLength); }

// The limit covers the name alone and the dots come on top of it: with a limit of 10, a name of 10
// characters is returned unchanged, and one of 12 becomes its first 10 plus "...", 13 in all.
String Book::getEllipsisName() const {
    const String name = getName();
    const int longest = Vedodurod::getMaxBookLengthName();
    if (StringExtensions::characterCount(name) <= longest) return name;
    String shortened = StringExtensions::substring(name, 0, longest);
    return shortened.append(u"...");
}

String Book::getFormattedBookChapter() const {
    String text = getName();
    text.append(u" ");
    // No current chapter is treated like chapter 0, the introduction, so both lead to the
    // introduction title below instead of a number.
    const int chapter = getCurrentChapterNumber().value_or(0);
    if (chapter != 0) return text.append(String::number(chapter));
    auto ctx = context();
    if (ctx) text.append(orEmpty(ctx->getString(rizezivor::RizezivorStringId::CHAPTER_INTRODUCTION_TITLE)));
    return text;
}

// The colour is settled in three steps whose order matters: the merged style's value, then the
// subgroup's colour over it, then the "#" test on whichever won. A subgroup colour without "#"
// therefore gives the default grey, not the style's value.
platform::Color Book::getBackgroundColor() const {
    auto ctx = context();
    if (!ctx || !mBook) return colorFromNumberText(String(kDefaultButtonBackground));
    rizezivor::Config& config = ctx->getConfig();
    const bool listView = ctx->useListView();
    const String& styleName =
        listView ? rizezivor::StyleName::UI_BOOK_BUTTON_LIST : rizezivor::StyleName::UI_BOOK_BUTTON_GRID;
    // The collection and the style stay in locals because the calls below take raw pointers to
    // them, which must remain valid until the value has been read.
    auto collection = libCollection();
    auto style = config.getMergedStyle(styleName, collection.get(), mBook.get());
    String value = config.getStylePropertyColorValue(style.get(), common::PropertyName::BACKGROUND_COLOR);
    // Subgroup colours apply to the grid; in list view the style's value stands even when the book
    // has a subgroup.
    if (StringUtils::isNotBlank(mBook->getSubGroup()) && !listView) {
        // The book colour definitions name a colour per subgroup; taken as written.
        String subgroupColor =
            config.getBookColorDefs().getColorStringFromName(mBook->getSubGroup(), config.getCurrentColorTheme());
        if (StringUtils::isNotBlank(subgroupColor)) value = subgroupColor;
    }
    // Null is tested before startsWith. The default is written without "#", so colorFromNumberText
    // receives both forms from this method.
    if (value.isNull() || !value.startsWith(u"#")) value = String(kDefaultButtonBackground);
    return colorFromNumberText(value);
}

// The text colour comes from the grid style whichever view is in use, whereas getBackgroundColor
// picks the style by view. A blank value gives black, and there is no "#" test here: other text
// goes to the colour parser as it is.
platform::Color Book::getColor() const {
    auto ctx = context();
    if (!ctx) return platform::Color::black();
    rizezivor::Config& config = ctx->getConfig();
    auto collection = libCollection();
    auto style = config.getMergedStyle(rizezivor::StyleName::UI_BOOK_BUTTON_GRID, collection.get(), mBook.get());
    const String value = config.getStylePropertyColorValue(style.get(), common::PropertyName::COLOR);
    if (!StringUtils::isNotBlank(value)) return platform::Color::black();
    return colorFromNumberText(value);
}

// Chapter number 0 stands for the introduction. The image and motion methods below all resolve
// their chapter here, so they agree on that meaning and must each handle a null result.
Book::ChapterPtr Book::chapterForImage(int chapterNumber) const {
    if (chapterNumber != 0) return getChapter(chapterNumber);
    return hasIntroduction() ? getIntroduction() : nullptr;
}

bool Book::hasTopImage(int chapterNumber) const {
    ChapterPtr chapter = chapterForImage(chapterNumber);
    if (chapter && chapter->hasImage()) return true;
    return mBook && mBook->hasAudioOnlyImage();
}

// Sources are tried from the most specific to the most general: the chapter's image, its audio
// section's, its audio's, then the book's audio-only image. Each later source is used while the
// name is still empty, so a chapter that reports an image but yields an empty filename still falls
// through to the others.
Book::TopImageFilename Book::getTopImageFilename(int chapterNumber) const {
    TopImageFilename image;
    ChapterPtr chapter = chapterForImage(chapterNumber);
    if (chapter && chapter->hasImage()) image.name = chapter->getImageFilename();
    if (image.name.isEmpty() && chapter && chapter->getAudioInfo()) {
        const auto& audio = chapter->getAudioInfo();
        const auto& section = audio->getAudioSection();
        // The audio's own image is considered when the section offers none, so a section's picture
        // takes precedence over the one for the whole audio.
        if (audio->hasAudioSection() && section && section->hasImageFilename()) {
            image.name = section->getImageFilename();
        } else if (audio->hasImageFilename()) {
            image.name = audio->getImageFilename();
        }
    }
    if (image.name.isEmpty() && mBook && mBook->hasAudioOnlyImage()) image.name = mBook->getAudioOnlyImageFilename();
    image.name = orEmpty(image.name);
    if (image.name.isEmpty()) return image;

    auto collection = libCollection();
    // The two names differ by the prefix alone: with a prefix "p-" and the name "map.jpg",
    // fullname is "p-map.jpg" while name stays "map.jpg".
    image.fullname = rizezivor::AppLibrary::getImageFilenamePrefix(collection.get(), mBook.get());
    image.fullname.append(image.name);
    // Both names are looked up in the illustrations folder: a name (or an id in the prefix)
    // that could lead out of it gives no picture.
    if (!common::ContainedPath::isInside(image.name) || !common::ContainedPath::isInside(image.fullname)) {
        common::Log::write(common::LogLevel::Warning, "Book::getTopImageFilename",
                           String(u"refused image name: ").append(image.fullname));
        // A new object is returned because image already holds the refused names. The caller sees
        // the same empty result as for a chapter without a picture.
        return TopImageFilename{};
    }
    return image;
}

// Motion belongs to the chapter's own image. The audio and book-level pictures that
// getTopImageFilename may fall back to are not considered here.
bool Book::hasImageMotion(int chapterNumber) const {
    ChapterPtr chapter = chapterForImage(chapterNumber);
    return chapter && chapter->hasImageMotion();
}

std::shared_ptr<common::ImageMotion> Book::getImageMotion(int chapterNumber) const {
    ChapterPtr chapter = chapterForImage(chapterNumber);
    return chapter ? chapter->getImageMotion() : nullptr;
}

}  // namespace app
