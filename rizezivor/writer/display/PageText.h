#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// Escaping of book text for the page writer's element text. Book text may hold character
/// entities on purpose ("&nbsp;", "&#x200f;"); those stay, while every "<" and every "&" that
/// starts no entity are escaped, so text can open no tag and no entity appears by accident.
/// Quotes are left: the USFM attributes that later passes read are quoted, and every pass
/// that puts text into an attribute escapes it there.
class PageText {
public:
    /// "<" as "&lt;" and a stray "&" as "&amp;"; null stays null.
    static common::String escapeKeepingEntities(const common::String& text);
    /// The same for a page that is XML (EPUB), which must stay well-formed whatever the text:
    /// ">" becomes "&gt;" too, so no "]]>" stands in it; numeric entities and the five of XML
    /// stay, another named entity becomes its numeric form when known and text otherwise, and
    /// characters (raw or as entities) that XML does not allow are left out.
    static common::String escapeKeepingEntitiesForXml(const common::String& text);
    /// Whether a character entity («&amp;», «&#160;», «&#x200f;») starts at the position.
    static bool isCharacterEntityAt(const common::String& text, int position);
    /// The position of the ";" that ends the character entity starting at the position; -1
    /// when none starts there.
    static int characterEntityEnd(const common::String& text, int position);
    /// The text escaped for an attribute value in double or single quotes.
    static common::String escapeAttribute(const common::String& text);
    /// A book's CSS as the text of a style element, written so that nothing in it ends the
    /// element or begins markup, whatever its letter case, while CSS reads it as before
    /// (PetalStyleText); null gives the empty text. Every sheet a writer puts into a page goes
    /// through here.
    static common::String styleElementText(const common::String& css);
};

} // namespace rizezivor
