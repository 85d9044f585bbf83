#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace rizezivor {
class BookCollection;
class Reference;
}  // namespace rizezivor

namespace app {

class Vedodurod;

/// The scripture references of an assistant's answer made links that open their passage: a
/// reference the text names with its book ("John 3:16", as the current book collection names
/// its books, in the forms the library's reference reader takes, or, in an English collection,
/// in a standard English form readers write: "Psalm 23:1", "Ps 23:1", "1 Sam 3:4") and a
/// Markdown link whose target is a passage of the app's link form
/// ("[Romans 5:1](kav://ROM.5.1)"), each only when the reading screen can show it (the check of
/// deep links, PassageCheck: no "Genesis 51:1", no Psalm the collection lacks). They work on the
/// answer's HTML as the answer formatter writes it, text outside tags only; each link's address
/// is a code of the assistant's pages that carries the reference, so that every part of a
/// streamed answer is linked alone. Other Markdown links keep their text; a number alone ("5
/// days") is no reference.
///
/// One instance per screen that shows answers: it keeps the pattern of the book names of the
/// collection it last linked for, rebuilt for another collection, and the check's answers for
/// that collection. Main thread only.
class AssistantAnswerLinks {
public:
    /// The code's prefix: the address of a reference link ends with it and the reference.
    static constexpr const char16_t* kCodePrefix = u"ASSISTANT-REF-";

    /// The HTML with its references linked; unchanged without a library or a current collection.
    common::String link(const Vedodurod& context, const common::String& html);

    /// The passage a tapped address names (the part after its last "/" starting with the code),
    /// when the reading screen can show it; none for any other address.
    static std::optional<rizezivor::Reference> referenceOf(const Vedodurod& context, const common::String& url);
    /// Whether the address is a reference link's, whatever it names.
    static bool isReferenceAddress(const common::String& url);
    /// Tells the reader, in the reading screen's error banner, that a tapped reference names no
    /// passage the screen can show.
    static void tellNoPassage();
    /// The passage of a link target in the app's form (scheme "://", an optional collection id
    /// and "/", then "BOOK.CHAPTER[.VERSES]"); none when the reading screen cannot show it.
    static std::optional<rizezivor::Reference> passageOfTarget(const Vedodurod& context, const common::String& target);

private:
    /// The text between tags of the HTML linked, the rest kept.
    common::String linkHtml(const Vedodurod& context, std::u16string_view html);
    common::String linkMarkdown(const Vedodurod& context, const common::String& text);
    common::String linkNamedReferences(const Vedodurod& context, const common::String& text);
    /// Made anew for a collection other than the one it was made for (and its answers with it).
    void followCollection(const std::shared_ptr<rizezivor::BookCollection>& collection);
    /// The check's answer for a reference of the current collection, asked once per chapter.
    bool accepted(const Vedodurod& context, const common::String& bookId, int chapter);

    std::weak_ptr<rizezivor::BookCollection> mCollection;
    std::optional<common::Regex> mNamedPattern;
    std::map<common::String, common::String> mBookOfName;
    std::map<std::pair<common::String, int>, bool> mAccepted;
};

}  // namespace app
