// Packs what the writer produces into an .epub and has epubcheck validate it.
#include "common/tests/writer/epub/EpubCheck.h"
#include "common/writer/epub/EpubSmil.h"
#include "common/writer/epub/EpubWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using common::EpubMediaType;
using common::EpubWriter;
using common::String;

namespace {

// A 1 x 1 PNG picture.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80,
    0xeb, 0x47, 0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Fixture that gives each test an empty working folder and the checker command. A test fills an
// EpubWriter, calls prepareContent() and passes the writer to expectValid(), which packs it in
// that folder and runs the checker on it.
class EpubCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        mChecker = common::testing::epubCheckCommand();
        // Skipping here leaves SetUp() before mDir is set, and the test body does not run, but
        // TearDown() still does.
        if (mChecker.empty()) {
            GTEST_SKIP() << "epubcheck is not installed (Debian package epubcheck); the package is not validated";
        }
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests of one process reuse the path one after the other, as TearDown() removes
        // it.
        mDir = std::filesystem::temp_directory_path() / ("epubcheck-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override {
        // mDir is still empty when the test was skipped, and then there is no folder to remove.
        if (!mDir.empty()) std::filesystem::remove_all(mDir);
    }

    // Packs the writer's items and runs the checker; the report is shown when it finds an error.
    void expectValid(EpubWriter& writer) {
        const std::filesystem::path epub = mDir / "book.epub";
        // A packing problem leaves this helper at once, so the checker does not run on a missing
        // or incomplete package.
        ASSERT_EQ(common::testing::packEpub(writer, epub), "");
        const auto result = common::testing::runEpubCheck(mChecker, epub);
        EXPECT_EQ(result.status, 0) << result.report;
    }

    // A small XHTML page for the tests. It links to book.css, so the writer's stylesheet must have
    // that name, and its ids c1 and v1 are the targets of the overlay and of the table of
    // contents. The title goes into the markup as it stands, so it must need no escaping.
    static String chapter(const String& title, bool scripted) {
        return EpubWriter::listToString({
            u"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
            u"<!DOCTYPE html>",
            u"<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
            u"xml:lang=\"en\" lang=\"en\">",
            u"<head><title>" + title + u"</title>",
            u"<link rel=\"stylesheet\" type=\"text/css\" href=\"book.css\"/>",
            scripted ? String(u"<script type=\"text/javascript\">var shown = 1;</script>") : String(u""),
            u"</head>",
            u"<body><h1 id=\"c1\">" + title + u"</h1><p id=\"v1\">Text &amp; more.</p></body>",
            u"</html>",
        });
    }

    std::filesystem::path mDir;
    std::string mChecker;
};

TEST_F(EpubCheckTest, PackageWithCoverScriptAndOverlayIsValid) {
    std::filesystem::path cover = mDir / "front.PNG";
    {
        // The inner block closes the stream, so the bytes are on disk before the packing reads the
        // file.
        std::ofstream out(cover, std::ios::binary);
        out.write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    }
    std::filesystem::path audio = mDir / "c02.mp3";
    {
        // An MPEG audio frame header followed by silence; the checker looks at the type only.
        std::ofstream out(audio, std::ios::binary);
        const unsigned char frame[4] = {0xFF, 0xFB, 0x90, 0x64};
        out.write(reinterpret_cast<const char*>(frame), 4);
        out << std::string(413, '\0');
    }
    EpubWriter writer;
    // The markup characters show that the title is escaped in the generated documents; unescaped
    // they would make the XML malformed.
    writer.setTitle(u"Q&A <Sample>");
    writer.setLangCode(u"en");
    writer.setStylesheetFilename(u"book.css");
    writer.setStylesheetCss(u"body { margin: 0; }");
    writer.setCoverImageFilename(String::fromUtf8(cover.string()));
    writer.setCoverImageWidth(1);
    writer.setCoverImageHeight(1);
    const String folder = writer.getPubDir();
    // EPUB 3 wants a page that holds a script to be declared as scripted in the manifest, so this
    // property goes with the true passed to chapter().
    writer.addContent(folder, u"c01.xhtml", u"c01", EpubMediaType::XHTML, chapter(u"One", true))
        ->setProperties(u"scripted");
    // The overlay is named by the manifest id of the SMIL item, not by its file name; that item is
    // added further down.
    writer.addContent(folder, u"c02.xhtml", u"c02", EpubMediaType::XHTML, chapter(u"Two", false))
        ->setMediaOverlay(u"smil02");
    common::EpubSmil smil;
    // The checker wants the sequence to name a fragment of the document, not the whole file.
    smil.setTextFilename(u"c02.xhtml#c1");
    // The clip runs from 0 to 1500 ms, the same length as the audio duration set below.
    smil.addItem(u"c02.xhtml#v1", u"c02.mp3", 0, 1500);
    writer.addContent(folder, u"c02.smil", u"smil02", EpubMediaType::SMIL_AUDIO_TIMINGS, smil.getSmilFileLines());
    auto mp3 = writer.addContent(folder, u"c02.mp3", u"audio02", EpubMediaType::AUDIO_MP3);
    mp3->setFileToCopy(String::fromUtf8(audio.string()));
    // The overlay id on the audio item ties its duration to smil02 in the package document.
    mp3->setMediaOverlay(u"smil02");
    mp3->setAudioDuration(1500);
    writer.addTocItem(u"c01.xhtml", u"One");
    writer.addTocItem(u"c01.xhtml#v1", u"One, first verse", 1);
    writer.addTocItem(u"c02.xhtml", u"Two");
    // The packing only takes the items in the writer's list, so the generated ones, such as the
    // mimetype entry, must be added before it.
    writer.prepareContent();
    expectValid(writer);
}

TEST_F(EpubCheckTest, PackageWithoutCoverIsValid) {
    EpubWriter writer;
    writer.setTitle(u"Plain");
    writer.addContent(writer.getPubDir(), u"c01.xhtml", u"c01", EpubMediaType::XHTML, chapter(u"One", false));
    writer.addTocItem(u"c01.xhtml", u"One");
    // No CSS text is set here, yet the name is needed because chapter() links to book.css.
    writer.setStylesheetFilename(u"book.css");
    writer.prepareContent();
    // The second call must not add its items again: libzip refuses a name that the archive already
    // holds, and packEpub() would return a problem.
    writer.prepareContent();
    expectValid(writer);
}

} // namespace
