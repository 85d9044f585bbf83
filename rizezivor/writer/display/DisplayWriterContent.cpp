#include "rizezivor/writer/DisplayWriter.h"

#include "rizezivor/library/Links.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::String;

namespace {

bool containsEither(const String& text, std::u16string_view first, std::u16string_view second) {
    return text.contains(first) || text.contains(second);
}

} // namespace

// Book text is escaped once, here, before any pass adds markup: "<" and every "&" that starts
// no character entity. Entities in the text survive; the passes after this insert markup and
// entities of their own that must not be escaped again. An EPUB page is XML, so there the
// escape also takes ">" and whatever else XML cannot hold.
String DisplayWriter::processContentForLinksAndFormatting(const BookCollectionPtr& bookCollection,
                                                          const BookPtr& book, const String& text, Links& links,
                                                          DisplayWriterInfo& info) {
    String result = isEpub() ? PageText::escapeKeepingEntitiesForXml(text) : PageText::escapeKeepingEntities(text);
    if (result.isNull()) result = String(u"");
    if (result.contains(u'\\')) {
        // Each test sees the text as the pass before left it.
        if (containsEither(result, u"\\f ", u"\\ef ") || result.contains(u"\\fe ")) {
            result = processFootnotes(result, book, links);
        }
        if (containsEither(result, u"\\x ", u"\\ex ")) result = processCrossRefs(result, book, links);
        if (containsEither(result, u"\\xt", u"\\+xt")) result = processReferences(result, &links, bookCollection, book);
        if (containsEither(result, u"\\w", u"\\+w")) result = processGlossary(bookCollection, result, &links);
        if (containsEither(result, u"\\jmp", u"\\+jmp")) result = processJmpLinks(bookCollection, result, &links);
        if (containsEither(result, u"\\rb", u"\\+rb")) result = processRubyGloss(result);
        if (containsEither(result, u"\\rq", u"\\+rq")) {
            result = processInlineQuotations(bookCollection, book, result, &links);
        }
    }
    result = formatSpecialText(result, &links, info);
    if (isGuitarChordBook(book) && result.contains(u'[') && result.contains(u']')) {
        result = processGuitarChordsAsRuby(result);
    }
    return result;
}

} // namespace rizezivor
