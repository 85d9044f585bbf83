/*
 * Brings generated HTML into a web view and looks after the temporary page files this takes in a
 * container app, next to a few number and logging helpers. loadHtmlString names and writes a file
 * and returns the name, deleteHtmlFile takes that name back later, and removeStaleHtmlFiles sweeps
 * up what was never handed back. Both removals trust isPageFileName to tell page files from other
 * assets in the same folder, so the naming and that test must change together.
 */
#include "interfaces/PageLoading.h"

#include "ApplicationCommon/SupportFolders.h"
#include "ApplicationCommon/TextHelpers.h"
#include "context/Constants.h"
#include "container/ContainerAppSupport.h"
#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"
#include "platform/web/WebView.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <execinfo.h>
#include <memory>
#include <system_error>

namespace app {

namespace {

constexpr int PAGE_NAME_RANDOM_LENGTH = 8;
constexpr int LONG_STRING_PIECE = 800;
constexpr int STACK_LINES = 10;

bool isAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

/// Writes the page file whole or not at all, so a load never sees half a page.
bool writePageFile(const std::filesystem::path& file, const common::String& html) {
    // Null HTML is written as an empty file rather than converted.
    std::string bytes = html.isNull() ? std::string() : html.toUtf8();
    std::string error;
    if (common::FileReplacer::replace(file.string(), bytes.data(), bytes.size(), error)) return true;
    KAV_LOG_ERROR(error);
    return false;
}

}  // namespace

std::optional<std::filesystem::path> pageFileFolder() {
    return getCreateSupportDirectory(Constants::AppAssetsDirectory + u"/" + Constants::AssetsFolderName, true);
}

bool isPageFileName(const common::String& name) {
    // The length is 2 + 8 + 5 = 15. Testing it first keeps the index below in range and stops
    // prefix and ending from overlapping. As the middle takes only ASCII letters and digits, a
    // name such as "CA../../ab.html", also 15 long, fails at index 2 and cannot lead out of the
    // folder.
    if (name.isNull() || name.length() != 2 + PAGE_NAME_RANDOM_LENGTH + 5) return false;
    if (!name.startsWith(u"CA") || !name.endsWith(u".html")) return false;
    for (int i = 2; i < 2 + PAGE_NAME_RANDOM_LENGTH; ++i) {
        if (!isAsciiLetterOrDigit(name[i])) return false;
    }
    return true;
}

common::String loadHtmlString(const common::String& html, const common::String& baseUrl, platform::WebView* webView) {
    // Tested before anything is written, so that no page file is left without a view to load it.
    if (webView == nullptr) return common::String(u"");
    if (!ContainerAppSupport::sharedInstance().isContainerApp()) {
        webView->loadHtml(html, baseUrl);
        return common::String(u"");
    }
    common::String filename = u"CA" + randomString(PAGE_NAME_RANDOM_LENGTH) + u".html";
    std::optional<std::filesystem::path> folder = pageFileFolder();
    // From here on the name is returned even when nothing gets loaded, so a returned name does not
    // prove that the file exists.
    if (!folder) return filename;
    const std::filesystem::path file = *folder / filename.toUtf8();
    if (!writePageFile(file, html)) {
        KAV_LOG_ERROR("writeHTMLString: Error creating " + filename.toUtf8());
        return filename;
    }
    webView->loadFile(common::String::fromUtf8(file.string()), common::String::fromUtf8(folder->string()));
    return filename;
}

void deleteHtmlFile(const common::String& filename) {
    if (!ContainerAppSupport::sharedInstance().isContainerApp() || filename.isNull() || filename.isEmpty()) return;
    if (!isPageFileName(filename)) {
        KAV_LOG_ERROR("refused a name that is not a page file: " + filename.toUtf8());
        return;
    }
    std::optional<std::filesystem::path> folder = pageFileFolder();
    if (!folder) return;
    std::error_code error;
    // remove also answers false, without an error, when the file is not there, so deleting the
    // same name twice logs the second time.
    if (!std::filesystem::remove(*folder / filename.toUtf8(), error)) {
        KAV_LOG_ERROR("deleteHtmlFile: Error deleting " + filename.toUtf8());
    }
}

int removeStaleHtmlFiles() {
    std::optional<std::filesystem::path> folder = pageFileFolder();
    if (!folder) return 0;
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened sets the error and gives an empty range, so the loop is
    // skipped and the count stays 0. Failures on single files go to a separate code and only leave
    // that file uncounted.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const common::String name = common::String::fromUtf8(entry.path().filename().string());
        std::error_code ignored;
        if (isPageFileName(name) && entry.is_regular_file(ignored) && std::filesystem::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    if (error) KAV_LOG_ERROR("cannot list " + folder->string() + ": " + error.message());
    return removed;
}

// "Psalm 119:105" gives 119, as the run ends at the colon. A sign is not part of the run, so "-5"
// gives 5.
std::int64_t extractFirstNumber(const common::String& from) {
    if (from.isNull()) return 0;
    std::u16string_view text = from.view();
    std::size_t start = 0;
    while (start < text.size() && !u_isdigit(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && u_isdigit(text[end])) ++end;
    if (start == end) return 0;
    // Digits of other scripts match as digits but do not read as a number: 0, as the reading does.
    std::string ascii;
    for (std::size_t i = start; i < end; ++i) {
        // No digit character lies below '0', so this one comparison is enough to find a digit of
        // another script. One such digit makes the whole run 0, even after ASCII digits.
        if (text[i] > u'9') return 0;
        ascii.push_back(static_cast<char>(text[i]));
    }
    std::int64_t value = 0;
    auto [ptr, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // A run too large for the type, such as 9223372036854775808, makes from_chars report an error
    // and gives 0 instead of a cut-off value.
    return error == std::errc() ? value : 0;
}

void NSLogWithTime(const common::String& message) {
    using namespace std::chrono;
    // Seconds and milliseconds come from this single reading; two readings could fall on either
    // side of a full second and not match.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d:%02d.%03d] ", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    KAV_LOG_INFO(stamp + (message.isNull() ? std::string("null") : message.toUtf8()));
}

void NSLogLongString(const common::String& text) {
    if (text.isNull() || text.isEmpty()) return;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // This constructor only borrows the characters, so the text must stay alive and unchanged
    // while the iterator is in use.
    icu::UnicodeString unicode(false, text.data(), text.length());
    if (U_FAILURE(status)) {
        KAV_LOG_INFO(text.toUtf8());
        return;
    }
    graphemes->setText(unicode);
    int32_t pieceStart = 0;
    int count = 0;
    // Cuts fall only on grapheme boundaries, so a surrogate pair or a letter with its combining
    // marks is never split between two lines. For 1700 characters the loop logs 800 and 800 and
    // the last line logs 100; for exactly 1600 nothing is left over.
    for (int32_t boundary = graphemes->next(); boundary != icu::BreakIterator::DONE; boundary = graphemes->next()) {
        if (++count == LONG_STRING_PIECE) {
            KAV_LOG_INFO(text.substring(pieceStart, boundary).toUtf8());
            pieceStart = boundary;
            count = 0;
        }
    }
    if (pieceStart < text.length()) KAV_LOG_INFO(text.substring(pieceStart).toUtf8());
}

void logStack() {
    void* frames[STACK_LINES];
    const int depth = backtrace(frames, STACK_LINES);
    char** symbols = backtrace_symbols(frames, depth);
    if (symbols == nullptr) return;
    for (int i = 0; i < depth; ++i) KAV_LOG_INFO(std::string(symbols[i]));
    // The strings share one allocation with the array, so only the array is freed.
    std::free(symbols);
}

}  // namespace app
