/*
 * Decodes JPEG files into packed RGB bytes and encodes them back through libjpeg. The public
 * methods open the file and turn failures into texts with the path in front, while decode and
 * encode drive libjpeg and know nothing of paths. A libjpeg error jumps from onError back to the
 * setjmp of the running decode or encode, which copies the message, frees libjpeg's memory and
 * returns false. Reading a header and reading a picture share decode, told apart by a null pixel
 * buffer.
 */
#include "reelwright/src/slideshow/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <cerrno>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

namespace reelwright::slideshow {

namespace {

/// libjpeg's error manager, leaving by longjmp with the message kept.
struct ErrorManager {
    // Must stay the first member: onError gets a pointer to this base and casts it to the whole
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so the message is formatted into the manager
// before the jump leaves libjpeg's frames.
void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Drops libjpeg's warnings and trace messages, so damage that libjpeg can work around does not end
// a decode.
void onMessage(j_common_ptr, int) {}

/// The error manager of one decode or encode: errors leave through the manager's jump.
jpeg_error_mgr* useManager(ErrorManager& manager) {
    // jpeg_std_error fills in every handler, so the two replacements have to be set after it.
    jpeg_error_mgr* base = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    return base;
}

class File {
public:
    File(const std::string& path, const char* mode) : mFile(std::fopen(path.c_str(), mode)) {}
    ~File() {
        if (mFile != nullptr) {
            std::fclose(mFile);
        }
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    std::FILE* get() const noexcept { return mFile; }
    /// Closes the file; false when the last writes failed.
    bool close() {
        // fclose releases the stream even when it fails, so the pointer is cleared either way and
        // the destructor does not close it again. Needs an open file.
        bool ok = std::fclose(mFile) == 0;
        mFile = nullptr;
        return ok;
    }

private:
    std::FILE* mFile;
};

/// The pixels a decode holds, in units of one decoded pixel (3 bytes): the picture and, for a
/// picture in several scans, the coefficients of the whole picture that libjpeg keeps.
std::uint64_t decodingPixels(const jpeg_decompress_struct& info) {
    std::uint64_t pixels = static_cast<std::uint64_t>(info.image_width) * info.image_height;
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))) {
        return pixels;
    }
    std::uint64_t coefficientBytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        coefficientBytes += static_cast<std::uint64_t>(component.width_in_blocks) * component.height_in_blocks *
                            DCTSIZE2 * sizeof(JCOEF);
    }
    // Bytes become pixels of 3 bytes, rounded up. A 16 x 16 picture in several scans with three
    // components of 2 x 2 blocks has 3 * 4 * 64 * 2 = 1536 coefficient bytes, so it counts 256 +
    // 512 = 768 pixels.
    return pixels + (coefficientBytes + 2) / 3;
}

/// Reads the header and, with `pixels` given, decodes into it; no object with a destructor
/// lives between setjmp and the calls that may jump back to it.
bool decode(std::FILE* file, std::uint64_t maxPixels, std::vector<std::uint8_t>* pixels, JpegImage::Header& header,
            std::string& error) {
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = useManager(manager);
    // Set before jpeg_create_decompress, which can itself raise an error. The zeroed info lets
    // jpeg_destroy_decompress run even when creation stopped early.
    if (setjmp(manager.jump)) {
        error = manager.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Exactly maxPixels still passes: 16000 x 12500 is 200,000,000 and fits the default limit.
    if (static_cast<std::uint64_t>(info.image_width) * info.image_height > maxPixels) {
        std::snprintf(manager.message, sizeof manager.message, "the picture of %u x %u pixels is too large",
                      info.image_width, info.image_height);
        error = manager.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.decodingPixels = decodingPixels(info);
    if (pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    // jpeg_read_header chooses a default output colour space, so RGB is set after it and before
    // decompression starts. A grey picture then also yields three bytes per pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    header.width = static_cast<int>(info.output_width);
    header.height = static_cast<int>(info.output_height);
    pixels->assign(static_cast<std::size_t>(header.width) * header.height * 3, 0);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline itself, so the row address is worked out anew on each
        // pass. At width 640, scanline 2 starts at byte 2 * 640 * 3 = 3840.
        JSAMPROW row = pixels->data() + static_cast<std::size_t>(info.output_scanline) * header.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Mirrors decode: the jump target is set first, then the size and colour space are given before
// jpeg_set_defaults, which derives its settings from the colour space. A width or height of 0 ends
// in a libjpeg error and false.
bool encode(std::FILE* file, const std::uint8_t* pixels, int width, int height, int quality, std::string& error) {
    jpeg_compress_struct info{};
    ErrorManager manager{};
    info.err = useManager(manager);
    if (setjmp(manager.jump)) {
        error = manager.message;
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the rows.
        auto row = const_cast<JSAMPROW>(pixels + static_cast<std::size_t>(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

JpegImage::JpegImage(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    : mWidth(width), mHeight(height), mPixels(static_cast<std::size_t>(width) * height * 3) {
    for (std::size_t i = 0; i < mPixels.size(); i += 3) {
        mPixels[i] = red;
        mPixels[i + 1] = green;
        mPixels[i + 2] = blue;
    }
}

// Applies MaxPixels, even where a later read is given a smaller limit.
bool JpegImage::readHeader(const common::String& path, Header& header, common::String& error) {
    File file(path.toUtf8(), "rb");
    if (file.get() == nullptr) {
        error = u"open " + path + u": " + common::String::fromUtf8(std::strerror(errno));
        return false;
    }
    std::string message;
    if (!decode(file.get(), MaxPixels, nullptr, header, message)) {
        error = path + u": " + common::String::fromUtf8(message);
        return false;
    }
    return true;
}

JpegImage JpegImage::read(const common::String& path, common::String& error, std::uint64_t maxPixels) {
    JpegImage image;
    File file(path.toUtf8(), "rb");
    if (file.get() == nullptr) {
        error = u"open " + path + u": " + common::String::fromUtf8(std::strerror(errno));
        return image;
    }
    std::string message;
    Header header;
    if (!decode(file.get(), maxPixels, &image.mPixels, header, message)) {
        error = path + u": " + common::String::fromUtf8(message);
        // A fresh picture is returned because a decode that stopped midway may already have filled
        // image.mPixels.
        return JpegImage();
    }
    image.mWidth = header.width;
    image.mHeight = header.height;
    return image;
}

bool JpegImage::write(const common::String& path, int quality, common::String& error) const {
    File file(path.toUtf8(), "wb");
    if (file.get() == nullptr) {
        error = u"open " + path + u": " + common::String::fromUtf8(std::strerror(errno));
        return false;
    }
    std::string message;
    if (!encode(file.get(), mPixels.data(), mWidth, mHeight, quality, message)) {
        error = path + u": " + common::String::fromUtf8(message);
        return false;
    }
    // Closed by hand, not left to the destructor, since buffered bytes may reach the disk only now
    // and a full disk would show up here.
    if (!file.close()) {
        error = u"write " + path + u": " + common::String::fromUtf8(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace reelwright::slideshow
