/*
 * Decides whether a page names the publication's own picture file or gets a built-in drawing put
 * straight into the address. A request first looks the name up in the table of drawings, then
 * checks the stored publication folder, and encodes the drawing only when the folder is known and
 * lacks the file. The folder is one value for the whole process, kept behind a mutex, so setting
 * it affects the addresses made from then on and not those already handed out.
 */
#include "rizezivor/writer/ControlPictures.h"

#include "rizezivor/pictures/arrow_left_48_black.h"
#include "rizezivor/pictures/arrow_right_48_black.h"
#include "rizezivor/pictures/ic_backspace_black_24.h"
#include "rizezivor/pictures/ic_checkbox_24_black.h"
#include "rizezivor/pictures/ic_checkbox_24_white.h"
#include "rizezivor/pictures/ic_checkbox_outline_24_black.h"
#include "rizezivor/pictures/ic_checkbox_outline_24_white.h"
#include "rizezivor/pictures/ic_close_black_18.h"
#include "rizezivor/pictures/ic_close_white_18.h"
#include "rizezivor/pictures/ic_download_done_black_24.h"
#include "rizezivor/pictures/ic_download_done_white_24.h"
#include "rizezivor/pictures/ic_edit_24_black.h"
#include "rizezivor/pictures/ic_edit_24_white.h"
#include "rizezivor/pictures/ic_launch_24_black.h"
#include "rizezivor/pictures/ic_launch_24_white.h"
#include "rizezivor/pictures/ic_lock_open_black_24.h"
#include "rizezivor/pictures/ic_radio_button_checked_24_black.h"
#include "rizezivor/pictures/ic_radio_button_checked_24_white.h"
#include "rizezivor/pictures/ic_radio_button_unchecked_24_black.h"
#include "rizezivor/pictures/ic_radio_button_unchecked_24_white.h"

#include <mutex>
#include <string>
#include <system_error>

namespace rizezivor {

using common::String;

namespace {

std::mutex& folderLock() {
    static std::mutex lock;
    return lock;
}

// Callers have to hold folderLock for as long as they use the reference.
std::filesystem::path& folderSlot() {
    static std::filesystem::path folder;
    return folder;
}

/// The picture's name as the pages write it, and its drawing (rizezivor/writer/pictures/).
struct BuiltIn {
    const char16_t* name;
    std::string_view (*drawing)();
};

// The names end in .png because they are matched against the names that pages write; the drawings
// behind them are SVG text.
constexpr BuiltIn kBuiltIns[] = {
        {u"arrow_left_48_black.png", &pictures::arrow_left_48_black},
        {u"arrow_right_48_black.png", &pictures::arrow_right_48_black},
        {u"ic_backspace_black_24.png", &pictures::ic_backspace_black_24},
        {u"ic_checkbox_24_black.png", &pictures::ic_checkbox_24_black},
        {u"ic_checkbox_24_white.png", &pictures::ic_checkbox_24_white},
        {u"ic_checkbox_outline_24_black.png", &pictures::ic_checkbox_outline_24_black},
        {u"ic_checkbox_outline_24_white.png", &pictures::ic_checkbox_outline_24_white},
        {u"ic_close_black_18.png", &pictures::ic_close_black_18},
        {u"ic_close_white_18.png", &pictures::ic_close_white_18},
        {u"ic_download_done_black_24.png", &pictures::ic_download_done_black_24},
        {u"ic_download_done_white_24.png", &pictures::ic_download_done_white_24},
        {u"ic_edit_24_black.png", &pictures::ic_edit_24_black},
        {u"ic_edit_24_white.png", &pictures::ic_edit_24_white},
        {u"ic_launch_24_black.png", &pictures::ic_launch_24_black},
        {u"ic_launch_24_white.png", &pictures::ic_launch_24_white},
        {u"ic_lock_open_black_24.png", &pictures::ic_lock_open_black_24},
        {u"ic_radio_button_checked_24_black.png", &pictures::ic_radio_button_checked_24_black},
        {u"ic_radio_button_checked_24_white.png", &pictures::ic_radio_button_checked_24_white},
        {u"ic_radio_button_unchecked_24_black.png", &pictures::ic_radio_button_unchecked_24_black},
        {u"ic_radio_button_unchecked_24_white.png", &pictures::ic_radio_button_unchecked_24_white},
};

/// Every byte but letters, digits and a few marks percent-encoded: the address is the same text
/// in markup, in a script string and in a style.
String dataAddress(std::string_view svg) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "data:image/svg+xml,";
    // The bytes are taken as unsigned: where char is signed, a byte from 0x80 up would be negative
    // and its shifted value would index outside the digits. A less-than sign, 0x3C, has the halves
    // 3 and 12 and becomes %3C; a blank becomes %20.
    for (unsigned char c : svg) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' ||
            c == '=' || c == ':' || c == ',') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return String::fromUtf8(out);
}

}  // namespace

void ControlPictures::setPublicationFolder(const std::filesystem::path& folder) {
    std::lock_guard<std::mutex> guard(folderLock());
    folderSlot() = folder;
}

std::string_view ControlPictures::builtIn(const String& name) {
    for (const BuiltIn& entry : kBuiltIns) {
        if (name == String(entry.name)) return entry.drawing();
    }
    return {};
}

// A name without a drawing returns at once, with no lock taken and no look at the disk.
String ControlPictures::address(const String& name, const String& shipped) {
    const std::string_view drawing = builtIn(name);
    if (drawing.empty()) return shipped;
    std::filesystem::path folder;
    {
        // Copies the folder and lets go, so that the file test below does not hold up other
        // threads.
        std::lock_guard<std::mutex> guard(folderLock());
        folder = folderSlot();
    }
    std::error_code error;
    // The empty test has to come first: an empty folder joined with the name would look in the
    // working directory. With the error_code form a failing check gives false instead of throwing,
    // and the page then gets the drawing.
    if (folder.empty() || std::filesystem::is_regular_file(folder / name.toUtf8(), error)) return shipped;
    return dataAddress(drawing);
}

}  // namespace rizezivor
