/*
 * Holds a picture's address with its optional text area, and converts local paths to addresses.
 */
#include "imprint/config/IMRImage.h"

#include <glib.h>

#include <memory>

namespace imprint {

IMRImage::IMRImage(common::String imageURL, std::optional<IMRTextArea> textArea)
    : mImageURL(std::move(imageURL)), mTextArea(textArea) {}

IMRImage IMRImage::fromFile(const std::string& path, std::optional<IMRTextArea> textArea) {
    // GLib returns null for a path that is not absolute; the address is then empty.
    std::unique_ptr<char, decltype(&g_free)> uri(g_filename_to_uri(path.c_str(), nullptr, nullptr), g_free);
    return IMRImage(uri ? common::String::fromUtf8(uri.get()) : common::String(u""), textArea);
}

}  // namespace imprint
