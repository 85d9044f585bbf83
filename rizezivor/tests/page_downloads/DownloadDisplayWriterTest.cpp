// The audio download page writer: the level a page id opens on, the rows that each kind of
// audio source gives, the info lines, the page's markup and the update scripts' texts.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"

#include "common/tests/writer/engine/HtmlStructure.h"
#include "rizezivor/audio/AudioDownloadItem.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace rizezivor::downloadtest {
namespace {

using Level = DownloadPageItemLevel;
using State = DownloadPageItemState;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Renders the rows of the writer's latest buildDownloadPageItems call, so a test builds first and
// calls this afterwards; the rows are not passed in. UTF-8 lets the tests search the page with
// plain string literals.
std::string html(DownloadDisplayWriter& writer) { return writer.getHtmlForDownloads().toUtf8(); }

// Both collections hold audio, so a blank id has no single target and stays on the collection
// list. C01 has two books, and its B2 has three chapters; the row counts in the table follow from
// that.
TEST(DownloadDisplayWriterTest, PageIdChoosesLevelTitleAndSelectAll) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto first = f.collection(u"C01", u"First");
    auto second = f.collection(u"C02", u"Second");
    // The helper takes the book, the number of chapters and the audio source id. A fifth argument
    // says how many of them, counted from chapter 1, are already found; left out, none is, which
    // gives a progress of 0.
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*first, u"B1", u"Genesis"), 2, download->getId());
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*first, u"B2", u"Exodus"), 3, download->getId());
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*second, u"B1", u"John"), 1, download->getId());
    DownloadDisplayWriter writer = f.writer();
    // The ids cover the fallbacks as well as the plain cases. Blanks around either part are
    // ignored, and a trailing bar counts as no book. An unknown book (C01|B9) falls back to the
    // book list of its collection. An unknown collection, or a book without a collection, falls
    // back to the top list. The top list is the only level here without a select-all box, though
    // its audio can be downloaded.
    const struct {
        const char16_t* pageId;
        Level level;
        int rows;
        const char* title;
        bool selectAll;
    } cases[] = {
        {u"", Level::BOOK_COLLECTION, 2, "Downloads", false},
        {u"C01", Level::BOOK, 2, "First", true},
        {u"C01|", Level::BOOK, 2, "First", true},
        {u"  C01 | B2 ", Level::CHAPTER, 3, "Exodus", true},
        {u"C01|B9", Level::BOOK, 2, "First", true},
        {u"|B2", Level::BOOK_COLLECTION, 2, "Downloads", false},
        {u"C09", Level::BOOK_COLLECTION, 2, "Downloads", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.pageId).toUtf8());
        const auto rows = writer.buildDownloadPageItems(String(c.pageId));
        // The writer keeps the list it returns. Later calls for the page, the info lines and the
        // scripts work on that same list, so a change made to a row through the returned list
        // shows up in them.
        EXPECT_EQ(rows, writer.getDownloadPageItems());
        EXPECT_EQ(rows->getLevel(), c.level);
        EXPECT_EQ(rows->size(), c.rows);
        const std::string page = html(writer);
        EXPECT_THAT(page, HasSubstr(std::string("<div class=\"download-title\">") + c.title + "</div>"));
        EXPECT_EQ(page.find("id=\"SELECT-ALL\"") != std::string::npos, c.selectAll);
        EXPECT_THAT(common::testing::findUnbalancedMarkup(page), IsEmpty());
    }
}

// A blank id goes down as long as there is just one choice with audio. C02 has no books and B0 has
// no audio, so neither counts: C01 is the only collection, B1 its only book, and the page opens on
// the two chapters of Mark.
TEST(DownloadDisplayWriterTest, BlankIdOpensOnTheOnlyCollectionOrBookWithAudio) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto withAudio = f.collection(u"C01", u"First");
    f.collection(u"C02", u"Silent");
    DownloadPageFixture::book(*withAudio, u"B0", u"Silent book");
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*withAudio, u"B1", u"Mark"), 2, download->getId());
    DownloadDisplayWriter writer = f.writer();
    const auto rows = writer.buildDownloadPageItems(String(u""));
    EXPECT_EQ(rows->getLevel(), Level::CHAPTER);
    EXPECT_THAT(html(writer), HasSubstr("<div class=\"download-title\">Mark</div>"));
    ASSERT_EQ(rows->size(), 2);
    // A chapter row is named by its book and chapter number, and rows count from 0, so row 1 is
    // chapter 2.
    EXPECT_EQ(rows->get(1)->getName(), String(u"Mark 2"));
}

TEST(DownloadDisplayWriterTest, RowsByAudioSource) {
    DownloadPageFixture f;
    const auto assets = f.source(AudioSourceType::ASSETS);
    // This source can only be streamed, so its chapters have nothing to download and must give no
    // rows.
    const auto streamOnly = f.source(AudioSourceType::DOWNLOAD, {MediaAccessMethod::STREAM});
    const auto download = f.downloadSource();
    auto collection = f.collection(u"C01", u"Bible");
    auto inApp = DownloadPageFixture::book(*collection, u"B1", u"In app");
    DownloadPageFixture::chapters(*inApp, 2, assets->getId());
    auto streamed = DownloadPageFixture::book(*collection, u"B2", u"Streamed");
    DownloadPageFixture::chapters(*streamed, 2, streamOnly->getId());
    // Chapter 2 names a source the library does not know: no row, no crash, no select-all.
    auto unknown = DownloadPageFixture::book(*collection, u"B3", u"Unknown source");
    DownloadPageFixture::chapters(*unknown, 1, assets->getId());
    DownloadPageFixture::chapters(*unknown, 0, String(u""));
    unknown->getOrAddChapter(2);
    auto lost = unknown->addAudio(2);
    lost->getAudioFile()->setFilename(String(u"lost.mp3"));
    lost->getAudioFile()->setAudioSourceId(String(u"D99"));
    auto fetched = DownloadPageFixture::book(*collection, u"B4", u"Fetched");
    // Only chapter 1 is marked as found. That gives the book row 1 of 2, or 50 percent, and later
    // gives one chapter row in each state.
    DownloadPageFixture::chapters(*fetched, 2, download->getId(), 1);
    DownloadDisplayWriter writer = f.writer();

    // The rows are B1, B3 and B4, because B2 drops out. Index 2 is therefore the book named
    // Fetched, not the third book added.
    const auto books = writer.buildDownloadPageItems(String(u"C01"));
    ASSERT_EQ(books->size(), 3) << "the streaming-only book is not listed";
    EXPECT_EQ(books->get(0)->getName(), String(u"In app"));
    // Audio inside the app counts as complete (100 percent) although nothing was downloaded, and
    // its row cannot be selected because there is nothing to fetch.
    EXPECT_FALSE(books->get(0)->isSelectable());
    EXPECT_EQ(books->get(0)->getDownloadState(), State::DOWNLOAD_NOT_REQUIRED);
    EXPECT_EQ(books->get(0)->getProgress(), 100);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(*books->get(0)), String(u"Contained in app"));
    EXPECT_EQ(books->get(2)->getProgress(), 50);
    EXPECT_TRUE(books->get(2)->isSelectable());

    // B2 exists, so its id does not fall back to the book list as an unknown book's id does. The
    // result is an empty list, and the page must still be written, with an empty title and no
    // select-all box.
    EXPECT_TRUE(writer.buildDownloadPageItems(String(u"C01|B2"))->isEmpty());
    const std::string emptyPage = html(writer);
    EXPECT_THAT(emptyPage, HasSubstr("<div class=\"download-title\"></div>"));
    EXPECT_THAT(emptyPage, Not(HasSubstr("SELECT-ALL\"")));

    // Only chapter 1, with its in-app audio, gives a row. At chapter level the row's id is the
    // chapter number as text.
    const auto unknownRows = writer.buildDownloadPageItems(String(u"C01|B3"));
    ASSERT_EQ(unknownRows->size(), 1);
    EXPECT_EQ(unknownRows->get(0)->getId(), String(u"1"));
    // The one remaining row is not selectable, and select-all appears only when there is something
    // to select.
    EXPECT_THAT(html(writer), Not(HasSubstr("SELECT-ALL\"")));

    const auto inAppRows = writer.buildDownloadPageItems(String(u"C01|B1"));
    ASSERT_EQ(inAppRows->size(), 2);
    const std::string inAppPage = html(writer);
    EXPECT_THAT(inAppPage, Not(HasSubstr("id=\"CHECKBOX-")));
    // The tag ends right after the file name, without the hidden class, so the done icon is
    // visible from the start. Compare the chapter still to be fetched, further down.
    EXPECT_THAT(inAppPage, HasSubstr("<img id=\"IMG-ICON-0\" src=\"ic_download_done_black_24.png\"></span>"));
    EXPECT_THAT(inAppPage, HasSubstr("Contained in app"));

    const auto fetchedRows = writer.buildDownloadPageItems(String(u"C01|B4"));
    EXPECT_EQ(fetchedRows->get(0)->getDownloadState(), State::DOWNLOADED);
    EXPECT_EQ(fetchedRows->get(1)->getDownloadState(), State::NOT_DOWNLOADED_YET);
    const std::string fetchedPage = html(writer);
    // Row 1 is not downloaded yet, but its done icon is already in the page, only hidden by its
    // class.
    EXPECT_THAT(fetchedPage, HasSubstr("<img id=\"IMG-ICON-1\" src=\"ic_download_done_black_24.png\" class=\"hidden\">"));
    EXPECT_THAT(fetchedPage, HasSubstr("id=\"SELECT-ALL\""));
}

TEST(DownloadDisplayWriterTest, InfoLinesByLevelAndState) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto collection = f.collection(u"C01", u"Bible");
    auto book = DownloadPageFixture::book(*collection, u"JHN", u"John");
    DownloadPageFixture::chapters(*book, 8, download->getId(), 3);
    // The second collection with audio keeps the blank id on the collection list; with C01 alone
    // the page would go straight down to the chapters of John.
    f.collection(u"C02", u"Other");
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*f.library->getBookCollection(String(u"C02")), u"B1",
                                                             u"Acts"),
                                  1, download->getId());
    DownloadDisplayWriter writer = f.writer();

    const auto collections = writer.buildDownloadPageItems(String(u""));
    auto& row = *collections->get(0);
    EXPECT_EQ(row.getProgress(), 37) << "3 of 8 found, integer division";
    EXPECT_EQ(row.getDownloadState(), State::NOT_DOWNLOADED_YET);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(row), String(u"Downloaded 3 of 8"));
    row.setDownloadState(State::DOWNLOADING);
    // While a download runs, the line counts the chapter in progress: 3 found plus 1 gives 4 of 8.
    // The pending text below has no count.
    EXPECT_EQ(writer.getInfoForDownloadPageItem(row), String(u"Downloading 4 of 8..."));
    row.setDownloadState(State::DOWNLOAD_PENDING);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(row), String(u"Waiting to download..."));

    const auto chapters = writer.buildDownloadPageItems(String(u"C01|JHN"));
    auto& chapter = *chapters->get(0);
    using namespace std::chrono;
    // Noon UTC is still 5 March in zones from 12 hours behind to just under 12 hours ahead, so the
    // expected day is the same in whichever of them the date is printed.
    chapter.setDateDownloaded(common::Date(sys_days(year(2024) / March / 5) + hours(12)));
    // 1536 bytes divided by 1024 gives the 1.5 KB of the info line.
    chapter.setFileSize(1536);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(chapter), String(u"Downloaded 05 Mar 2024 (1.5 KB)"));
    // Chapter 2 is found but has neither a date nor a size set, so the line shrinks to the bare
    // word without empty brackets.
    auto& noSize = *chapters->get(1);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(noSize), String(u"Downloaded"));
    // Index 5 is chapter 6, past the three found ones, so it starts as not downloaded.
    auto& later = *chapters->get(5);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(later), String(u"Not downloaded yet"));
    later.setDownloadState(State::DOWNLOADING);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(later), String(u"Downloading..."));
    // A chapter row's percentage is its own stored progress, and it is shown only once it is above
    // 0. Collection and book rows instead get theirs from the number of chapters found.
    later.setProgress(40);
    EXPECT_EQ(writer.getInfoForDownloadPageItem(later), String(u"Downloading 40%..."));
    EXPECT_EQ(writer.calculateProgressPercent(later), 40);
}

TEST(DownloadDisplayWriterTest, RowMarkupInBothDirectionsAndNamesEscaped) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto collection = f.collection(u"C01", u"Bible");
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*collection, u"B1", u"<b>Ruth & \"Naomi\"</b>"), 2,
                                  download->getId());
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*collection, u"B2", u"Esther"), 1, download->getId());
    {
        DownloadDisplayWriter writer = f.writer();
        const auto rows = writer.buildDownloadPageItems(String(u"C01|B1"));
        // The state is changed after the rows were built and before the page is written: the page
        // takes each row's state when it is rendered.
        rows->get(1)->setDownloadState(State::DOWNLOAD_PENDING);
        const std::string page = html(writer);
        EXPECT_THAT(page, HasSubstr("<div class=\"download-item selectable download-item-pending\" id=\"ITEM-1\">"));
        EXPECT_THAT(page, HasSubstr("<div class=\"download-item-info\" id=\"INFO-1\">Waiting to download...</div>"));
        // The name is escaped as a whole and the chapter number follows it, so a book name with
        // markup characters appears as text and cannot open an element.
        EXPECT_THAT(page, HasSubstr("<div class=\"download-item-name\">&lt;b&gt;Ruth &amp; &quot;Naomi&quot;&lt;/b&gt; 2"));
        EXPECT_THAT(page, Not(HasSubstr("<b>Ruth")));
        const auto checkbox = page.find("id=\"CHECKBOX-0\"");
        const auto name = page.find("id=\"INFO-0\"");
        const auto icon = page.find("id=\"ICON-0\"");
        EXPECT_LT(checkbox, name);
        EXPECT_LT(name, icon);
        EXPECT_THAT(page, HasSubstr("id=\"PROGRESS-0\" style=\"width:0%;\""));
    }
    // The direction is switched before the second writer is made, so the check holds whether a
    // writer reads it when created or for each page. The row parts must then come in reverse
    // order: icon, info, checkbox.
    f.library->getAppConfig().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    DownloadDisplayWriter rtl = f.writer();
    rtl.buildDownloadPageItems(String(u"C01"));
    const std::string page = html(rtl);
    EXPECT_LT(page.find("id=\"ICON-0\""), page.find("id=\"INFO-0\""));
    EXPECT_LT(page.find("id=\"INFO-0\""), page.find("id=\"CHECKBOX-0\""));
    EXPECT_THAT(page, HasSubstr("src=\"ic_chevron_left_black_24.png\""));
    // Only the parts within a row are mirrored; select-all still comes before the rows.
    EXPECT_LT(page.find("id=\"SELECT-ALL\""), page.find("id=\"ITEM-0\""));
    EXPECT_THAT(common::testing::findUnbalancedMarkup(page), IsEmpty());
}

TEST(DownloadDisplayWriterTest, UpdateScriptTexts) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto collection = f.collection(u"C01", u"Bible");
    auto book = DownloadPageFixture::book(*collection, u"B1", u"Ruth");
    DownloadPageFixture::chapters(*book, 4, download->getId(), 3);
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*collection, u"B2", u"Esther"), 1, download->getId());
    DownloadDisplayWriter writer = f.writer();
    // These scripts are asked for before any rows are built: they need only the indexes and flags
    // passed in.
    EXPECT_EQ(writer.getJsChangeCheckbox(2, true, false),
              String(u"changeCheckbox(2, true); changeSelectAllCheckbox(false);"));
    EXPECT_EQ(writer.getJsItemsDownloadPending({}), String(u"deselectAllCheckboxes(); "));
    // The pending script clears all checkboxes once and then adds one call for each index. The
    // trailing blank belongs to the expected text.
    EXPECT_EQ(writer.getJsItemsDownloadPending({0, 3}),
              String(u"deselectAllCheckboxes(); updateItemDownloadPending(0, \"Waiting to download...\"); "
                     u"updateItemDownloadPending(3, \"Waiting to download...\"); "));

    const auto books = writer.buildDownloadPageItems(String(u"C01"));
    auto& row = *books->get(0);
    row.setDownloadState(State::DOWNLOADING);
    // Three of four chapters are found. The text counts the running one (4 of 4), while the
    // percentage counts only finished ones: 3 of 4 is 75.
    EXPECT_EQ(writer.getJsUpdateProgress(row, 0), String(u"updateItemProgress(0, \"Downloading 4 of 4...\", 75)"));
    EXPECT_EQ(writer.getJsItemDownloaded(row, 0),
              String(u"updateMultipleItemsDownloaded(0, \"Downloading 4 of 4...\", 75);"));
    EXPECT_EQ(row.getDownloadState(), State::DOWNLOADING) << "at 75 percent the state stays";
    // The flag is set on the book's own audio file, without building the rows again. The existing
    // row must pick it up, as its progress is counted anew on each call.
    book->getAudioForChapter(4)->getAudioFile()->setFound(true);
    EXPECT_EQ(writer.getJsItemDownloaded(row, 0), String(u"updateMultipleItemsDownloaded(0, \"Downloaded 4 of 4\", 100);"));
    // This has to follow the call above, which itself moves the row to downloaded once the count
    // reaches 100 percent.
    EXPECT_EQ(row.getDownloadState(), State::DOWNLOADED);

    const auto chapters = writer.buildDownloadPageItems(String(u"C01|B1"));
    // A chapter row gets the single-item script, without a percentage; book rows get the one for
    // multiple items.
    EXPECT_EQ(writer.getJsItemDownloaded(*chapters->get(3), 3), String(u"updateItemDownloaded(3, \"Downloaded\");"));
    chapters->get(2)->setDownloadState(State::NOT_DOWNLOADED_YET);
    EXPECT_EQ(writer.getJsItemNotDownloaded(*chapters->get(2)),
              String(u"updateItemNotDownloaded(2, \"Not downloaded yet\");"));
    // No index is passed to this method: it looks the row up in the list built last. A row that is
    // not in that list gives -1 instead of failing.
    DownloadPageItem stranger;
    stranger.setDownloadState(State::NOT_DOWNLOADED_YET);
    EXPECT_THAT(writer.getJsItemNotDownloaded(stranger).toUtf8(), HasSubstr("updateItemNotDownloaded(-1, "));
}

TEST(DownloadDisplayWriterTest, InfoLineWithQuotesAndBackslashesStaysOneStringLiteral) {
    DownloadPageFixture f;
    // The text holds each character that could end or break a script string: a quote, a backslash,
    // a script end tag and a line break. It is in place before the strings are installed and the
    // writer is made, so neither can have picked up the default text.
    f.library->getConfig().getTranslationMappings().addOrModifyTranslation(
        String(u"en"), String(u"Download_Waiting_To_Download"), String(u"Wait \"here\" \\ </script>\nnow"));
    pagetest::InstalledStrings strings{*f.library};
    DownloadDisplayWriter writer = f.writer();
    // Quotes and backslashes get a backslash in front, and the line break becomes an escape
    // because a quoted JavaScript string cannot span lines. Angle brackets become hex escapes,
    // since an HTML parser would end the script at a literal end tag even inside a string.
    EXPECT_EQ(writer.getJsItemsDownloadPending({1}),
              String(u"deselectAllCheckboxes(); updateItemDownloadPending(1, "
                     u"\"Wait \\\"here\\\" \\\\ \\x3C/script\\x3E\\nnow\"); "));
}

TEST(DownloadDisplayWriterTest, RunningDownloadFindsItsRow) {
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    auto first = f.collection(u"C01", u"First");
    auto second = f.collection(u"C02", u"Second");
    auto ruth = DownloadPageFixture::book(*first, u"B1", u"Ruth");
    DownloadPageFixture::chapters(*ruth, 3, download->getId());
    auto mark = DownloadPageFixture::book(*second, u"B1", u"Mark");
    DownloadPageFixture::chapters(*mark, 3, download->getId());
    DownloadDisplayWriter writer = f.writer();
    // Both downloads are for chapter 2 of a book with the id B1 and differ only in their
    // collection, so a lookup by book and chapter alone would mix them up.
    const AudioDownloadItem ruth2(first, ruth, 2, ruth->getAudioForChapter(2)->getAudioFile());
    const AudioDownloadItem mark2(second, mark, 2, mark->getAudioForChapter(2)->getAudioFile());

    // Each build replaces the list that lookups search, so the same download matches a collection
    // row, then a book row, then a chapter row.
    writer.buildDownloadPageItems(String(u""));
    EXPECT_EQ(writer.getDownloadPageItem(mark2), writer.getDownloadPageItems()->get(1));
    writer.buildDownloadPageItems(String(u"C01"));
    EXPECT_EQ(writer.getDownloadPageItem(ruth2), writer.getDownloadPageItems()->get(0));
    EXPECT_EQ(writer.getDownloadPageItem(mark2), nullptr) << "a download of another collection";
    writer.buildDownloadPageItems(String(u"C01|B1"));
    EXPECT_EQ(writer.getDownloadPageItem(ruth2), writer.getDownloadPageItems()->get(1));
    // Null is a normal answer: the download is running, but the page on show has no row for it.
    EXPECT_EQ(writer.getDownloadPageItem(mark2), nullptr) << "a book of the same id in another collection";
}

TEST(DownloadDisplayWriterTest, PagesOfEveryLevelPassTidy) {
    if (std::system("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
    DownloadPageFixture f;
    const auto download = f.downloadSource();
    const auto assets = f.source(AudioSourceType::ASSETS);
    // The C01 ids in the loop need the books added here. An unknown id would fall back to a higher
    // level, and tidy would then read a different page.
    addBible(f, download->getId());
    auto other = f.collection(u"C02", u"Songs & \"Hymns\"");
    DownloadPageFixture::chapters(*DownloadPageFixture::book(*other, u"S1", u"<Psalms>"), 3, assets->getId());
    DownloadDisplayWriter writer = f.writer();
    const std::string file = ::testing::TempDir() + "download-page.html";
    for (const char16_t* pageId : {u"", u"C01", u"C01|B5", u"C02", u"C02|S1"}) {
        writer.buildDownloadPageItems(String(pageId));
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before tidy opens it.
        std::ofstream(file) << "<!DOCTYPE html>\n" << html(writer);
        // tidy's status: 0 clean, 1 warnings, 2 errors (unbalanced or unknown markup).
        const int status = std::system(("tidy -q -e " + file + " >/dev/null 2>&1").c_str());
        // The value from system() is a wait status, not the exit code: an exit code of 1 usually
        // arrives as 256, so it must be unpacked before the comparison. Warnings are accepted.
        EXPECT_LT(WEXITSTATUS(status), 2) << String(pageId).toUtf8();
    }
}

} // namespace
} // namespace rizezivor::downloadtest
