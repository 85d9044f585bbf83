#pragma once

// A book whose every field (book names, headings, verse numbers, notes, cross references,
// glossary words, figure captions and file names, attributes, markdown links, table cells)
// carries script and markup payloads, and the pages of every kind written from it. A benign
// form of the same book gives the pages to compare with.

#include "common/writer/ExportType.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/GlossaryEntry.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/WebBible.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/writer/HistoryDisplayWriter.h"
#include "rizezivor/writer/SelectorDisplayWriter.h"

#include "rizezivor/tests/pagesupport/HostileQuizCorpus.h"
#include "common/tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

namespace rizezivor::pagetest {

/// One set of payloads: the text put into every field, and the address put into every link.
struct Payload {
    const char16_t* text;
    const char16_t* address;
};

/// Payloads that would run "window.kavPwned" if any of them reached the page as markup,
/// an attribute, an address or script; the first entry is the benign form.
inline const std::vector<Payload>& payloads() {
    static const std::vector<Payload> all = {
        {u"x", u"https://example.org/x"},
        {u"<script>window.kavPwned=1</script>", u"javascript:window.kavPwned=1"},
        {u"\"><img src=x onerror=\"window.kavPwned=2\">", u"javascript:window.kavPwned=2//"},
        {u"'><svg onload=window.kavPwned=3>", u"java\tscript:window.kavPwned=3"},
        {u"</div></span></a></script><iframe src=javascript:window.kavPwned=4>", u"data:text/html,<script>x</script>"},
        {u"\\\"});window.kavPwned=5;//\u2028</script><script>window.kavPwned=5</script>", u"JAVASCRIPT:window.kavPwned=5"},
        {u"&lt;b onmouseover=window.kavPwned=6&gt;&#60;script&#62;", u" javascript:window.kavPwned=6"},
    };
    return all;
}

/// The text with every "@P@" replaced by the payload's text and every "@U@" by its address.
inline std::u16string withPayload(std::u16string text, const Payload& payload) {
    auto replaceAll = [&](const std::u16string& from, const std::u16string& to) {
        for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    };
    replaceAll(u"@P@", payload.text);
    replaceAll(u"@U@", payload.address);
    return text;
}

/// The corpus files (hostile.usfm and hostile-glossary.usfm) as text; empty when missing.
inline std::u16string readCorpusFile(const char* name) {
    std::filesystem::path here = std::filesystem::path(__FILE__).parent_path();
    std::vector<std::filesystem::path> candidates;
    if (const auto source = testenv::sourceDirIfSet()) {
        candidates.push_back(*source / "rizezivor" / "tests" / "pagesupport" / "data" / name);
    }
    candidates.push_back(here / "data" / name);
    if (here.is_relative()) candidates.push_back(std::filesystem::current_path() / here / "data" / name);
    for (const auto& path : candidates) {
        std::ifstream input(path, std::ios::binary);
        if (!input) continue;
        std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        return std::u16string(common::String::fromUtf8(bytes).view());
    }
    return {};
}

/// One written page of the corpus.
struct CorpusPage {
    std::string name;
    std::string html;
};

/// The reader's pages with the payload in every field the reader's files or the publication
/// fill: the annotation list (with the share entries on), a note popup and the history page
/// of two collections. Added after every other page, as they add a collection.
inline void addReaderPages(PageFixture& fixture, const Payload& payload, std::vector<CorpusPage>& pages) {
    using common::String;
    const String text(withPayload(u"text @P@ ~ line\n@P@", payload));
    const String bookId(withPayload(u"GEN@P@", payload));
    auto list = std::make_shared<Annotations>();
    auto highlight = std::make_shared<Annotation>(AnnotationType::HIGHLIGHT, String(withPayload(u"2@P@", payload)));
    highlight->setReference(std::make_shared<Reference>(String(u"C01|GEN.1.1")));
    highlight->setSectionId(String(withPayload(u"1@P@", payload)));
    highlight->setText(text);
    highlight->setDateModified(Annotation::dateFromString(u"2024-03-05 07:09:00"));
    list->add(highlight);
    auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
    note->setReference(std::make_shared<Reference>(String(u"C01"), bookId, 1));
    note->setTitle(text);
    note->setText(text);
    list->add(note);
    auto bookmark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    bookmark->setReference(std::make_shared<Reference>(String(withPayload(u"C@P@", payload)), bookId, 1));
    bookmark->setTitle(text);
    list->add(bookmark);
    fixture.library->getConfig().getFeatures().setBooleanValue(u"annotation-share", true);
    AnnotationsDisplayWriter annotations(fixture.library);
    pages.push_back({"annotation list", annotations.getHtmlForAnnotations(list, AnnotationType::NOTE).toUtf8()});
    pages.push_back({"note", annotations.getHtmlForNote(*note).toUtf8()});

    auto second = fixture.library->addBookCollection(u"C02");
    second->setName(String(withPayload(u"Second @P@", payload)));
    History history;
    for (const auto& annotation : *list) history.addItem(std::nullopt, annotation->getReference());
    history.addItem(History::getDateFromString(u"2024-03-05 07:09:00"),
                    std::make_shared<Reference>(String(u"C02"), bookId, 2));
    HistoryDisplayWriter historyWriter(fixture.library);
    pages.push_back({"history", historyWriter.getHtmlForHistory(history).toUtf8()});
}

/// Every kind of page written from the corpus with the payload, for one export type: the
/// chapter pages, the introduction, the popups of every note, cross reference, picture and
/// glossary entry, a verse range, the about page, the comparison page and the selector pages.
inline std::vector<CorpusPage> writeCorpusPages(const Payload& payload, common::ExportType type) {
    std::vector<CorpusPage> pages;
    PageFixture fixture = PageFixture::make();
    auto& features = fixture.collection->getFeatures();
    for (const char16_t* name : {u"show-footnotes", u"show-cross-refs", u"show-scripture-refs",
                                 u"show-glossary-words", u"show-illustrations", u"zoom-illustrations"}) {
        features.setBooleanValue(name, true);
        fixture.library->getConfig().getFeatures().setBooleanValue(name, true);
    }
    fixture.collection->setName(withPayload(u"Collection @P@", payload));
    auto book = fixture.addBook(usfmText(withPayload(readCorpusFile("hostile.usfm"), payload)));
    auto glossary = fixture.addBook(usfmText(withPayload(readCorpusFile("hostile-glossary.usfm"), payload)));
    glossary->setBookType(BookType::GLOSSARY);
    auto writer = fixture.writer(type);
    writer->setIllustrationFilenames(common::StringList{
        common::String(withPayload(u"@P@.png", payload)), common::String(withPayload(u"@P@.jpg", payload))});
    writer->parseGlossary(fixture.collection, glossary);

    auto add = [&](std::string name, const common::String& html) { pages.push_back({std::move(name), html.toUtf8()}); };
    if (book->hasIntroduction()) add("introduction", writer->getHtmlForIntroduction(fixture.collection, book));
    for (const auto& chapter : book->getChapters()) {
        std::string where = "chapter " + std::to_string(chapter->getChapterNumber());
        add(where, writer->getHtmlForChapter(fixture.collection, book, chapter));
        Links& links = chapter->getLinks();
        for (int i = 0; links.getFootnote(i); ++i) {
            add(where + " footnote " + std::to_string(i),
                writer->getHtmlForFootnote(fixture.collection, *links.getFootnote(i), links));
        }
        for (int i = 0; links.getExtendedFootnote(i); ++i) {
            add(where + " extended footnote " + std::to_string(i),
                writer->getHtmlForFootnote(fixture.collection, *links.getExtendedFootnote(i), links));
        }
        for (int i = 0; links.getCrossReference(i); ++i) {
            add(where + " cross reference " + std::to_string(i),
                writer->getHtmlForCrossRef(fixture.collection, *links.getCrossReference(i), links));
        }
        for (int i = 0; i < static_cast<int>(links.getImages().size()); ++i) {
            add(where + " picture " + std::to_string(i), writer->getHtmlForImage(i, links));
        }
    }
    for (const auto& chapter : glossary->getChapters()) {
        add("glossary chapter", writer->getHtmlForChapter(fixture.collection, glossary, chapter));
    }
    Links popupLinks;
    for (int i = 0; fixture.collection->getGlossary().getEntry(i); ++i) {
        add("glossary entry " + std::to_string(i),
            writer->getHtmlForGlossaryEntry(fixture.collection, *fixture.collection->getGlossary().getEntry(i),
                                            popupLinks));
    }
    add("verse range", writer->getHtmlForVerseRange(fixture.collection, Reference(u"GEN 1:1-6"), popupLinks));
    // The quiz pages are app pages only; they have a library of their own.
    if (type == common::ExportType::APP) addQuizCorpusPages(payload, pages);
    add("about", writer->getHtmlForAboutBox(withPayload(u"About @P@ [link @P@](@U@) logo @P@.png", payload)));
    add("comparison", writer->getHtmlForCompareVersions(u"C01", u"GEN", 1, {u"1", u"2", u"3"}));
    SelectorDisplayWriter selector(fixture.library);
    add("app bar", selector.getHtmlForAppBarBookAndChapter(*fixture.collection, book,
                                                           common::String(withPayload(u"1@P@", payload))));
    add("book selector", selector.getHtmlForBookSelector(*fixture.collection, 320));
    // The reader's pages are app pages only.
    if (type == common::ExportType::APP) addReaderPages(fixture, payload, pages);
    return pages;
}

} // namespace rizezivor::pagetest
