/*
 * Builds a complete popup handler on top of the page-test fixture, so that a test needs one object
 * to turn an address into a result. The constructor fills the library first, then sets up the
 * writer and the factory, creates the handler from them, and last fills the page links, whose
 * order gives the codes their numbers. Addresses then go through decide, which passes the same
 * pageLinks and popupLinks to the handler on each call, so state carries over between calls on one
 * fixture. No video is present after construction; tests that need one add it through addVideo.
 */
#pragma once

// A small library for deciding link codes: collection "C01" with Genesis (two chapters, a
// footnote, a cross reference) and "C02" with a glossary, page links holding notes,
// references, pictures, videos and a note annotation, and a handler for "C01".

#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/media/Video.h"
#include "common/writer/ExportType.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/PopupHandler.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <memory>

namespace popuptest {

using common::String;

// Members are destroyed in reverse order, so the handler goes before the factory, the writer and
// the page it was built from. Keep it declared after them.
struct PopupFixture {
    rizezivor::pagetest::PageFixture page = rizezivor::pagetest::PageFixture::make();
    std::shared_ptr<rizezivor::BookCollection> second;
    std::shared_ptr<rizezivor::Book> genesis;
    std::shared_ptr<ios::DisplayWriterIOS> writer;
    std::shared_ptr<ios::RizezivorFactoryIOS> factory;
    std::unique_ptr<ios::PopupHandler> handler;
    rizezivor::Links pageLinks;
    rizezivor::Links popupLinks;
    std::shared_ptr<rizezivor::Annotation> note;

    PopupFixture() {
        genesis = page.addBook(rizezivor::pagetest::usfm({
            u"\\id GEN",
            u"\\h Genesis",
            u"\\c 1",
            u"\\p",
            u"\\v 1 In the beginning the light came.",
            u"\\v 2 The waters were calm.",
            u"\\c 2",
            u"\\p",
            u"\\v 1 The heavens were finished.",
        }));
        // The second collection has position 1 in glossary codes: G-1-0 is "ark" and G-1-1 is
        // "covenant". The first collection gets no entries here, which is why G-0-0 finds nothing.
        second = page.library->addBookCollection(u"C02");
        second->getGlossary().addEntry(u"ark");
        second->getGlossary().addEntry(u"covenant");

        writer = std::make_shared<ios::DisplayWriterIOS>(page.library, common::ExportType::APP);
        factory = std::make_shared<ios::RizezivorFactoryIOS>();
        factory->setLibrary(page.library);
        factory->setFileManager(std::make_shared<ios::FileManagerIOS>());
        factory->setAnnotationsManager(std::make_shared<ios::AnnotationsManagerIOS>());
        // The last argument names the collection that verse popups load their text from. A null
        // library or writer would throw here, so both must exist by now.
        handler = std::make_unique<ios::PopupHandler>(page.library, writer, factory, u"C01");

        // Footnotes, extended footnotes and cross references are numbered separately: "c" is F-2,
        // while "d" is E-0 although it is added fourth. Adding a note in front of these shifts the
        // numbers that the code tables expect.
        pageLinks.addFootnote(u"a", u"First footnote text", genesis);
        pageLinks.addFootnote(u"b", u"Second footnote text", genesis);
        pageLinks.addFootnote(u"c", u"Third footnote text", genesis);
        pageLinks.addExtendedFootnote(u"d", u"Extended footnote text", genesis);
        pageLinks.addCrossReference(u"Cross reference text", genesis);
        // Position 0 resolves to both verses of chapter 1. Position 1 names a book that is not
        // added, and position 2 a chapter beyond the two of Genesis, so both have a reference but
        // no text.
        pageLinks.getRizezivorRefs().addReference(std::make_shared<rizezivor::Reference>(u"GEN", 1, u"1-2"));
        pageLinks.getRizezivorRefs().addReference(std::make_shared<rizezivor::Reference>(u"EXO", 1, u"1"));
        pageLinks.getRizezivorRefs().addReference(std::make_shared<rizezivor::Reference>(u"GEN", 9, u"1"));
        pageLinks.addImage(u"maps/canaan.jpg");                  // I-0
        pageLinks.addImage(u"https://cdn.example.org/ark.png");  // I-1
        pageLinks.addImage(u"../../etc/passwd");                 // I-2
        pageLinks.addImage(u"javascript:alert(1)");              // I-3
        pageLinks.addImage(u"file:///etc/passwd");               // I-4
        pageLinks.addImage(u"a\" onerror=\"alert(1).png");       // I-5

        // The angle brackets show whether note text is escaped when the note page is written. The
        // pointer is kept so that a test can check that the result carries this same object.
        note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
        note->setText(u"Remember <this> verse");
        pageLinks.addAnnotation(note);
    }

    // A null argument leaves its field unset, while an empty but non-null text would still be set.
    // The video is returned after it is added, so a test can compare it with the one in a result.
    std::shared_ptr<common::Video> addVideo(const String& filename, const String& url, const String& sourceId = String()) {
        auto video = std::make_shared<common::Video>();
        if (!filename.isNull()) video->setVideoFilename(filename);
        if (!url.isNull()) video->setOnlineVideoUrl(url);
        if (!sourceId.isNull()) video->setSourceId(sourceId);
        pageLinks.addVideo(video);
        return video;
    }

    // The icon flag is passed on to the display writer, where it can be read back after a verse
    // popup.
    ios::PopupHandlerResult decide(const String& address, bool showLaunchIcon = true) {
        return handler->shouldOverrideUrlLoading(address, pageLinks, popupLinks, showLaunchIcon);
    }
};

}  // namespace popuptest
