#pragma once

#include "common/text/String.h"

#include <optional>

namespace rizezivor {
class Reference;
}

namespace app {

class Vedodurod;

/// The scripture references of an assistant's answer made links that open their passage: a
/// reference the text names with its book ("John 3:16", as the current book collection names
/// its books) and a Markdown link whose target is a passage of the app's link form
/// ("[Romans 5:1](kav://ROM.5.1)"). They work on the answer's HTML as the answer formatter writes
/// it, text outside tags only; each link's address is a code of the assistant's pages that carries
/// the reference, so that every part of a streamed answer is linked alone. Other Markdown links
/// keep their text; a number alone ("5 days") is no reference. Main thread only.
class AssistantAnswerLinks {
public:
    /// The code's prefix: the address of a reference link ends with it and the reference.
    static constexpr const char16_t* kCodePrefix = u"ASSISTANT-REF-";

    /// The HTML with its references linked; unchanged without a library or a current collection.
    static common::String link(const Vedodurod& context, const common::String& html);
    /// The passage a tapped address names (the part after its last "/" starting with the code),
    /// when the publication has its book; none for any other address.
    static std::optional<rizezivor::Reference> referenceOf(const Vedodurod& context, const common::String& url);
    /// The passage of a link target in the app's form (scheme "://", an optional collection id
    /// and "/", then "BOOK.CHAPTER[.VERSES]"); none when it names no book of the publication.
    static std::optional<rizezivor::Reference> passageOfTarget(const Vedodurod& context, const common::String& target);
};

}  // namespace app
