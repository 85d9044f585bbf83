#pragma once

#include "common/text/String.h"
#include "ios/PopupHandlerResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace common {
class Video;
}

namespace rizezivor {
class AppLibrary;
class Annotations;
class Book;
class ContentsScreen;
class DisplayWriter;
class Links;
class Reference;
}  // namespace rizezivor

namespace ios {

class RizezivorFactoryIOS;

/// Decides what a link code tapped in a generated page means, for one book collection of the
/// app, and answers the book selector's two group questions. Main thread only.
///
/// Pages navigate to short codes ("F-3", "R-12", "Q-ANSWER-2"); the web panes hand every such
/// address here and act on the result. A code the handler does not understand, or whose
/// number is not a non-negative 32-bit decimal, gives ("", "") on chapter pages and
/// ("", "unknown") on contents pages; nothing here throws for page input. Texts carried by a
/// code are percent-decoded once. Names that reach a player or a page as file names or
/// addresses are checked first: audio file names must be plain names, picture and video
/// addresses https or a relative asset name that stays in the assets folder.
class PopupHandler {
public:
    using LibraryPtr = std::shared_ptr<rizezivor::AppLibrary>;
    using WriterPtr = std::shared_ptr<rizezivor::DisplayWriter>;
    using FactoryPtr = std::shared_ptr<RizezivorFactoryIOS>;
    using VideoPtr = std::shared_ptr<common::Video>;

    /// Throws std::invalid_argument when the library or the writer is missing.
    PopupHandler(LibraryPtr library, WriterPtr writer, FactoryPtr factory, const common::String& collectionId);

    /// Popups are written through the new writer from now on.
    void replaceDisplayWriter(WriterPtr writer);
    const WriterPtr& getDisplayWriter() const noexcept { return mWriter; }
    const common::String& getCollectionId() const noexcept { return mCollectionId; }

    /// Decides a code tapped in a chapter page, a popup or a quiz page. The page links are
    /// those the writer filled for the page that holds the code; the writer fills the popup
    /// links with the links of any popup it writes.
    PopupHandlerResult shouldOverrideUrlLoading(const common::String& address, rizezivor::Links& pageLinks,
                                                rizezivor::Links& popupLinks, bool showLaunchIcon);
    /// Decides a code tapped in a contents page; the screen is the one on show (may be null).
    PopupHandlerResult contentsLinkUrl(const common::String& address,
                                       const std::shared_ptr<rizezivor::ContentsScreen>& screen);

    // The steps of the two deciding operations.
    common::String onFootnoteLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                         rizezivor::Links& popupLinks);
    common::String onExtendedFootnoteLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                                 rizezivor::Links& popupLinks);
    common::String onCrossRefLinkPressed(std::int32_t index, rizezivor::Links& pageLinks,
                                         rizezivor::Links& popupLinks);
    /// The verse-range popup of the reference, looked up in this handler's collection; loads
    /// the book and chapter on demand. "" when the collection lacks the book or chapter.
    common::String onRizezivorReferenceLinkPressed(const rizezivor::Reference& reference,
                                                   rizezivor::Links& popupLinks, bool showLaunchIcon);
    /// The glossary popup of the entry of the collection at that position of the library's
    /// list (not necessarily this handler's collection); "" when there is none.
    common::String onGlossaryLinkPressed(std::int32_t entryIndex, std::int32_t collectionIndex,
                                         rizezivor::Links& popupLinks);
    /// The writer's picture popup; "" (logged) when the picture's address is neither https
    /// nor a contained asset name.
    common::String onImageLinkPressed(std::int32_t index, rizezivor::Links& pageLinks);
    PopupHandlerResult onVideoLinkPressed(std::int32_t index, rizezivor::Links& pageLinks);
    PopupHandlerResult onVideoFilenamePresent(const VideoPtr& video, rizezivor::Links& pageLinks);
    /// A call of the page function playVideoFile or playOnlineVideo with the video's id and
    /// address as data (html is the function's name); ("", "ignore") for an address that is
    /// not https, a video from a folder source without an online address included.
    PopupHandlerResult onOnlineVideo(const VideoPtr& video, rizezivor::Links& pageLinks);

    /// The code of an address: the text after its last "/", or the whole address.
    static common::String getCode(const common::String& address);
    /// The text after the code's first two characters as a signed decimal 32-bit integer; 0
    /// when it is not one (missing, not a number, out of range).
    static std::int32_t getIndex(const common::String& code);
    /// A decimal 32-bit integer that is not negative, else none.
    static std::optional<std::int32_t> readIndex(std::u16string_view digits);
    /// Whether a name from a code may be handed to a player as a file name: a plain name
    /// with no "/", "\", "..", NUL or other control character.
    static bool isPlainFileName(const common::String& name);
    /// Whether an address may be a picture or video source: https, or a relative asset name
    /// that stays in the assets folder.
    static bool isAllowedMediaAddress(const common::String& address);

    /// The annotations of the library's current chapter, or of the current book's
    /// introduction when no chapter is current; null when there is neither.
    std::shared_ptr<rizezivor::Annotations> getAnnotations();
    /// Refreshes the library's book colour definitions before the book selector shows.
    void initBookPopup();

    // Book groups of the book selector.
    /// "Book_Group_" and the group with blanks as "_"; "" for a blank group.
    static common::String getBookGroupStringId(const common::String& group);
    void setCurrentBookGroup(const common::String& group);
    const common::String& getCurrentBookGroup() const noexcept { return mCurrentBookGroup; }
    /// With grouping on, whether the book's group differs from the current one, which then
    /// becomes the book's group. False with grouping off.
    bool isNewGroup(const rizezivor::Book& book, bool groupingOn);
    /// The interface string of the current group (asked right after isNewGroup for the same
    /// book); "" with grouping off or a blank current group.
    common::String getBookGroupString(const rizezivor::Book& book, bool groupingOn);

    /// The reference as the library shows it for this handler's collection; "" on failure.
    common::String getFormattedReference(const rizezivor::Reference& reference);
    static common::String getString(const common::String& stringId);
    static constexpr bool isPlayOnlineVideoEmbedded() noexcept { return true; }

private:
    /// The decoded text of a code after its prefix.
    static common::String restAfter(const common::String& code, std::u16string_view prefix);
    PopupHandlerResult decideAudioCode(const common::String& code);
    PopupHandlerResult decideNoteCode(const common::String& code, rizezivor::Links& pageLinks,
                                      rizezivor::Links& popupLinks);
    PopupHandlerResult decideReferenceCode(const common::String& code, rizezivor::Links& pageLinks,
                                           rizezivor::Links& popupLinks, bool showLaunchIcon);
    PopupHandlerResult decideGlossaryCode(const common::String& code, rizezivor::Links& popupLinks);
    PopupHandlerResult decideQuizCode(const common::String& code);
    PopupHandlerResult decideContentsItem(const common::String& code, const rizezivor::ContentsScreen& screen);
    std::int32_t positionOfVideo(const VideoPtr& video, rizezivor::Links& pageLinks) const;

    LibraryPtr mLibrary;
    WriterPtr mWriter;
    common::String mCurrentBookGroup = common::String(u"");
    FactoryPtr mFactory;
    common::String mCollectionId;
};

}  // namespace ios
