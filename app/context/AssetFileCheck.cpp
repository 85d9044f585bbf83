/*
 * Judges font and picture files by comparing their first 16 bytes at most with known signatures.
 * checkPublicationFiles walks the configured fonts and then the illustrations; readHead loads each
 * head, and fontProblem or pictureProblem answers with a reason, or with nothing when the file
 * passes. Damaged faces are gathered during the walk and taken out by leaveOutFaces after it.
 */
#include "context/AssetFileCheck.h"

#include "context/Vedodurod.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/crypto/c.h"
#include "common/lang/Log.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/Config.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace app {

namespace {

// The furthest byte that a fixed signature needs is the twelfth, where the "WEBP" mark ends.
constexpr std::size_t HeadSize = 16;

struct Head {
    std::array<std::uint8_t, HeadSize> bytes{};
    // The count of bytes really read limits view(), so the zero filling never takes part in a
    // comparison: a file of just 00 01 does not pass for 00 01 00 00.
    std::size_t size = 0;
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes.data()), size}; }
    bool startsWith(std::string_view prefix) const { return view().starts_with(prefix); }
};

/// The file's first bytes, or why it cannot be read.
std::optional<Head> readHead(const std::string& path, std::string& error) {
    // Cleared so that the message cannot report an older failure; when opening fails without
    // setting errno, EIO stands in.
    errno = 0;
    std::ifstream input(path, std::ios::binary);
    if (!input.is_open()) {
        error = "it cannot be read: " + std::generic_category().message(errno != 0 ? errno : EIO);
        return std::nullopt;
    }
    Head head;
    input.read(reinterpret_cast<char*>(head.bytes.data()), HeadSize);
    // A file shorter than 16 bytes puts the stream in a failed state but still delivers its bytes,
    // so the count decides and not the stream's state.
    head.size = static_cast<std::size_t>(input.gcount());
    if (head.size == 0) {
        error = "it is empty";
        return std::nullopt;
    }
    return head;
}

bool isSvg(const Head& head) {
    std::string_view text = head.view();
    // The UTF-8 byte order mark goes first, then white space; "<" is then enough, which covers
    // "<?xml", "<svg" and a leading comment.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text.starts_with("<");
}

// At most four bytes, each as two hex digits: 0x3C gives 3 from the high half and C from the low
// half, so "<htm" reads "3C 68 74 6D".
std::string describeHead(const Head& head) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < std::min<std::size_t>(head.size, 4); ++i) {
        if (!out.empty()) out += ' ';
        out += hex[head.bytes[i] >> 4];
        out += hex[head.bytes[i] & 0xF];
    }
    return out;
}

}  // namespace

std::optional<std::string> AssetFileCheck::fontProblem(const std::string& path, bool obfuscated) {
    std::string error;
    std::optional<Head> head = readHead(path, error);
    if (!head) return error;
    // Only the copy in memory is changed. It has to happen before the comparison, and the bytes
    // named in the message are the restored ones.
    if (obfuscated) common::c::deobfuscate(head->bytes.data(), head->size);
    // The explicit length is needed because the text begins with a zero byte: built from the bare
    // literal, the view would be empty, and every file starts with an empty prefix.
    static const std::string_view signatures[] = {std::string_view("\x00\x01\x00\x00", 4), "OTTO", "true", "typ1",
                                                  "ttcf", "wOFF", "wOF2"};
    for (std::string_view signature : signatures) {
        if (head->startsWith(signature)) return std::nullopt;
    }
    return "it is not a font file (it begins with " + describeHead(*head) + ")";
}

std::optional<std::string> AssetFileCheck::pictureProblem(const std::string& path) {
    std::string error;
    std::optional<Head> head = readHead(path, error);
    if (!head) return error;
    const bool known = head->startsWith("\x89PNG\r\n\x1A\n") || head->startsWith("\xFF\xD8\xFF") ||
                       head->startsWith("GIF87a") || head->startsWith("GIF89a") ||
                       (head->startsWith("RIFF") && head->view().substr(8, 4) == "WEBP") || head->startsWith("BM") ||
                       isSvg(*head);
    if (known) return std::nullopt;
    return "it is not a picture file (it begins with " + describeHead(*head) + ")";
}

void AssetFileCheck::leaveOutFaces(common::Fonts& fonts, const std::vector<std::shared_ptr<common::Font>>& damaged) {
    // The list shares ownership of its faces, so a face that already left with its family is still
    // a live object when its turn comes.
    for (const auto& font : damaged) {
        // The page engine drops a face it cannot load and takes the family's nearest one: with
        // the regular face gone, all text would take the bold. A damaged face other than the
        // regular one gives way to the regular face; a damaged regular face takes its family
        // with it, so that the text falls back to a regular face of the system.
        if (!font->isBold() && !font->isItalic()) {
            fonts.remove(font->getFamily());
        } else {
            fonts.remove(font.get());
        }
    }
}

int AssetFileCheck::checkPublicationFiles(Vedodurod& context) {
    auto fileManager = context.getFileManager();
    auto factory = context.getFactory();
    if (!fileManager || !factory) return 0;
    int faults = 0;
    common::Fonts& fonts = context.getConfig().getFonts();
    std::vector<std::shared_ptr<common::Font>> damaged;
    for (int i = 0; i < fonts.size(); ++i) {
        const auto& font = fonts.get(i);
        if (!font) continue;
        const bool obfuscated = !font->getFilename(true).isEmpty();
        const common::String name = obfuscated ? font->getFilename(true) : font->getFilename();
        if (name.isEmpty()) continue;
        const common::String path = fileManager->assetPath(name, "AssetFileCheck: font");
        // A font without a path is passed over and not counted as a fault; the pictures below are
        // treated alike.
        if (path.isNull()) continue;
        if (auto problem = fontProblem(path.toUtf8(), obfuscated)) {
            KAV_LOG_ERROR("The font file " + path.toUtf8() + " is left out: " + *problem);
            // Removal waits until the loop ends, because taking a face out here would shift the
            // later ones and the index would skip one.
            damaged.push_back(font);
            ++faults;
        }
    }
    leaveOutFaces(fonts, damaged);
    if (auto pictures = factory->getIllustrationFilenamesFromAssets()) {
        for (const common::String& name : *pictures) {
            const common::String path = fileManager->assetPath(u"illustrations/" + name, "AssetFileCheck: picture");
            if (path.isNull()) continue;
            if (auto problem = pictureProblem(path.toUtf8())) {
                KAV_LOG_ERROR("The picture file " + path.toUtf8() + " cannot be shown: " + *problem);
                ++faults;
            }
        }
    }
    // The number counts files at fault, not faces removed: a damaged regular face counts once even
    // when a sound bold face leaves with it.
    return faults;
}

}  // namespace app
