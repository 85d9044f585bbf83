// The pop-up HTML of a note and the note data that exported HTML pages carry in a script.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "common/features/Features.h"
#include "rizezivor/library/Footnote.h"
#include "rizezivor/library/Glossary.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

// Formats single notes into pop-up HTML and writes the script data that an exported page carries
// for its notes. The pop-up tests build a note from its text alone with this helper and pass it to
// the formatter with a pattern, a default style and a links object, which collects the references
// found in the note. The script tests fill the links by hand, without page text, and look for the
// keys and values in the script. Numbers in codes such as "R-1" and "F-2" are positions in those
// links, so the order in which entries are added matters.
Footnote noteWithText(const String& text) {
    Footnote note;
    note.setText(text);
    return note;
}

TEST(NotePopupTest, EachNoteMarkerBecomesASpanOfItsClass) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    Links links;
    DisplayWriterInfo info;
    Footnote note = noteWithText(u"\\fr 1:2 \\ft In \\fq some\\fq* texts");
    // The "ft" argument is the style for text that no marker covers. After "\fq*" the rest, "
    // texts", goes into an "ft" span again.
    EXPECT_EQ(writer->formatNote(note, links, page.collection, writer->getFootnoteFormatPattern(), u"ft", info),
              u"<div class=\"footnote-p\"><span class=\"fr\">1:2 </span><span class=\"ft\">In </span>"
              u"<span class=\"fq\">some</span><span class=\"ft\"> texts</span></div>");
}

TEST(NotePopupTest, NoteParagraphsOpenANewDivisionInThePreviousStyle) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    Links links;
    DisplayWriterInfo info;
    Footnote note = noteWithText(u"\\ft one \\fp two");
    // At "\fp" the open span and division are closed, then both are opened again with the class
    // that was in use, here "ft".
    EXPECT_EQ(writer->formatNote(note, links, page.collection, writer->getFootnoteFormatPattern(), u"ft", info),
              u"<div class=\"footnote-p\"><span class=\"ft\">one </span></div><div class=\"footnote-p\">"
              u"<span class=\"ft\">two</span></div>");
    // A note that starts with a paragraph has no previous style yet.
    Footnote opening = noteWithText(u"\\fp first");
    // The first division was already open when "\fp" came, so it stays empty, and with no earlier
    // style the new span gets an empty class.
    EXPECT_EQ(writer->formatNote(opening, links, page.collection, writer->getFootnoteFormatPattern(), u"ft", info),
              u"<div class=\"footnote-p\"></div><div class=\"footnote-p\"><span class=\"\">first</span></div>");
}

TEST(NotePopupTest, NoteTextIsFormattedAndTheCurrentCollectionRestored) {
    auto page = PageFixture::make();
    // The note is formatted for a second collection while the page belongs to the first, so the
    // check at the end can tell whether the writer changed back.
    auto other = page.library->addBookCollection(u"C02");
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    Links links;
    DisplayWriterInfo info;
    Footnote note = noteWithText(u"\\ft a <b> \\+bd bold\\+bd* word");
    String html = writer->formatNote(note, links, other, writer->getFootnoteFormatPattern(), u"ft", info);
    // Only the "<" is escaped, which is enough to stop a tag from opening; the ">" stays as it is.
    EXPECT_TRUE(html.contains(u"&lt;b>")) << html;
    // The class of a nested marker is written without its plus sign: "\+bd" gives "bd".
    EXPECT_TRUE(html.contains(u"<span class=\"bd\">bold</span>")) << html;
    // Text copied as it is (before the first marker, after a closing marker) cannot open markup.
    Footnote raw = noteWithText(u"<i>lead \\fq x\\fq* <script>tail");
    html = writer->formatNote(raw, links, other, writer->getFootnoteFormatPattern(), u"ft", info);
    EXPECT_FALSE(html.contains(u"<i>") || html.contains(u"<script>")) << html;
    // No "\ft" comes before this text, so the class "ft" can only come from the default style
    // passed in.
    EXPECT_TRUE(html.contains(u"<span class=\"ft\"> &lt;script>tail</span>")) << html;
    // The page's collection is current again after the note.
    EXPECT_EQ(writer->currentCollection(), page.collection);
}

TEST(NotePopupTest, ReferencesInACrossReferenceBecomeLinks) {
    auto page = PageFixture::make();
    page.collection->getFeatures().addOrModify(u"show-scripture-refs", u"true");
    // The reference is written with the book's name, so the collection needs a book with that
    // name, and with chapter 40 and verse 3.
    auto isaiah = page.addBook(usfm({u"\\id ISA", u"\\c 40", u"\\p", u"\\v 3 The voice of one who calls out"}));
    isaiah->setName(u"Isaiah");
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    Links links;
    DisplayWriterInfo info;
    Footnote plain = noteWithText(u"\\xo 1:3 \\xt Isaiah 40:3");
    String html = writer->formatNote(plain, links, page.collection, writer->getCrossRefFormatPattern(), u"xt", info);
    EXPECT_TRUE(html.startsWith(u"<div class=\"footnote-p\"><span class=\"xo\">1:3 </span><span class=\"xt\">"))
        << html;
    EXPECT_TRUE(html.contains(u"<a href=\"R-0\">Isaiah 40:3</a>")) << html;
    // A link target in attributes is linked under the text shown; the separator comes back.
    Footnote target = noteWithText(u"\\xo 1:3 \\xt the prophet|ISA 40:3");
    html = writer->formatNote(target, links, page.collection, writer->getCrossRefFormatPattern(), u"xt", info);
    // The number is 1 because this note is formatted with the same links as the first, which took
    // R-0.
    EXPECT_TRUE(html.contains(u"<a href=\"R-1\">the prophet</a>")) << html;
    EXPECT_EQ(writer->getSepChapterVerse(), u":");
    // Two notes give two references: the "1:3" after "\xo" in each of them is plain text and adds
    // none.
    ASSERT_EQ(links.getRizezivorRefs().size(), 2);
}

// The script data of an exported page: keys name the element ids of the notes, and values
// are script strings that page text cannot end.
TEST(NoteScriptDataTest, KeysMatchTheNotesEvenWhenANoteHasNoHtml) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page, ExportType::HTML);
    writer->startPage(page.collection);
    Links links;
    links.addFootnote(u"a", u"\\ft first", nullptr);
    // The empty entry takes position 1. A writer that counted only the notes it wrote would give
    // the third note the key F-1, and its caller in the page would then find no data.
    links.getFootnotes().add(nullptr); // a note without pop-up HTML
    links.addFootnote(u"c", u"\\ft third", nullptr);
    String script;
    writer->writeJavaScriptForFootnotes(script, page.collection, links);
    EXPECT_TRUE(script.contains(u"var footnotes = {")) << script;
    EXPECT_TRUE(script.contains(u"\"F-0\": \"")) << script;
    EXPECT_FALSE(script.contains(u"\"F-1\"")) << script;
    // The third note keeps its own key; its text is "third", not the second note's.
    int third = script.indexOf(u"\"F-2\": \"");
    // The search gives a negative number when the key is missing, so the test must stop here
    // before it is used as a start position.
    ASSERT_GE(third, 0) << script;
    EXPECT_TRUE(script.substring(third).contains(u"third")) << script;
    EXPECT_TRUE(script.contains(u"initFootnotes(footnotes);")) << script;
}

TEST(NoteScriptDataTest, NoteTextCannotEndTheScriptString) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page, ExportType::HTML);
    writer->startPage(page.collection);
    Links links;
    // The text holds what could end a script string early: a quote, a closing script tag, the line
    // separator U+2028, which older JavaScript does not allow in a string, and a backslash at the
    // very end, which would otherwise escape the closing quote.
    links.addFootnote(u"a", u"\\ft quote \" back\\slash </script><script>alert(1)</script> \u2028 end\\", nullptr);
    links.addCrossReference(u"\\xt Gen 1:1", nullptr);
    String script;
    writer->writeJavaScriptForFootnotes(script, page.collection, links);
    // The tag is searched without its ">", because HTML also ends a script at "</script" followed
    // by a blank or a slash.
    EXPECT_FALSE(script.contains(u"</script")) << script;
    EXPECT_FALSE(script.contains(u"\u2028")) << script;
    EXPECT_TRUE(script.contains(u"\\\"")) << script;
    // Cross references have an object of their own, with keys that start at X-0 whatever the
    // number of footnotes.
    EXPECT_TRUE(script.contains(u"var crossrefs = {")) << script;
    EXPECT_TRUE(script.contains(u"\"X-0\": ")) << script;
}

TEST(NoteScriptDataTest, GlossaryEntriesAreKeyedByTheirId) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page, ExportType::HTML);
    writer->startPage(page.collection);
    Glossary& glossary = page.collection->getGlossary();
    // Ids count from 0 in the order of adding, so this entry is 0 and "Amen" is 1. The links name
    // only entry 1, so that is the one looked for in the script.
    glossary.addEntry(u"Abba")->getElements()->addElement(u"m", u"\\k Abba\\k* Father.");
    glossary.addEntry(u"Amen")->getElements()->addElement(u"m", u"\\k Amen\\k* So be it.");
    Links links;
    links.addGlossaryEntryIdIfNotAlready(1);
    links.addGlossaryEntryIdIfNotAlready(7); // no such entry: nothing written for it
    String script;
    writer->writeJavaScriptForFootnotes(script, page.collection, links);
    EXPECT_TRUE(script.contains(u"// Glossary entries")) << script;
    EXPECT_TRUE(script.contains(u"var glossary = {")) << script;
    int amen = script.indexOf(u"\"G-1\": \"");
    ASSERT_GE(amen, 0) << script;
    EXPECT_TRUE(script.substring(amen).contains(u"So be it.")) << script;
    // The entry's opening paragraph loses its class in the pop-up.
    EXPECT_TRUE(script.contains(u"\"G-1\": \"\\u003Cdiv\\u003E")) << script;
    EXPECT_FALSE(script.contains(u"\"G-7\"")) << script;
    // A kind of note without entries gets no variable at all, and only the glossary is passed to
    // the init call.
    EXPECT_FALSE(script.contains(u"var footnotes")) << script;
    EXPECT_TRUE(script.contains(u"initFootnotes(glossary);")) << script;
}

TEST(NoteScriptDataTest, OnlyExportedHtmlPagesCarryNoteData) {
    auto page = PageFixture::make();
    for (ExportType type : {ExportType::APP, ExportType::EPUB, ExportType::PARTIAL_HTML}) {
        auto writer = notesWriter(page, type);
        Links links;
        // The links do hold a note, so an empty script comes from the export type and not from a
        // lack of notes.
        links.addFootnote(u"a", u"\\ft note", nullptr);
        String script;
        writer->writeJavaScriptForFootnotes(script, page.collection, links);
        EXPECT_TRUE(script.isEmpty()) << type.getText();
    }
}

} // namespace
} // namespace rizezivor::pagetest
