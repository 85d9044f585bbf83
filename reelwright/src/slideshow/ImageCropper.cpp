/*
 * Crops one slide's picture to about 16:9 around its motion windows and gives back the path of the
 * picture to use. cropImage reads the header, turns both windows from fractions into pixels, joins
 * them and enlarges the result to the ratio; only then does it decode, copy onto a white canvas
 * and write a JPEG into the show's temporary folder. It also replaces the slide's entry in
 * show.motions, so a second call would start from the rewritten motion. A picture already near the
 * ratio returns early with its motion untouched. The pixel hold is raised before decoding and
 * lowered once the crop is written.
 */
#include "reelwright/src/slideshow/ImageCropper.h"

#include "reelwright/src/helper/CFormat.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/slideshow/JpegImage.h"
#include "reelwright/src/slideshow/Slideshow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace reelwright::slideshow {

using common::String;
using helper::cformat;

namespace {

// Rounds halves upwards for negative values too: 2.5 gives 3 and -2.5 gives -2.
int roundPixel(double value) {
    return static_cast<int>(std::floor(value + 0.5));
}

// Gives the last part of a path without trailing slashes: "a/b//" gives "b", an empty path "." and
// a path of slashes alone "/".
String fileNameOf(const String& path) {
    if (path.isEmpty()) {
        return u".";
    }
    String trimmed = path;
    while (trimmed.length() > 1 && trimmed.endsWith(u"/")) {
        trimmed = trimmed.substring(0, trimmed.length() - 1);
    }
    if (trimmed == u"/") {
        return u"/";
    }
    int slash = trimmed.lastIndexOf(u'/');
    return slash < 0 ? trimmed : trimmed.substring(slash + 1);
}

String boundsText(const PixelBounds& b) {
    return cformat("%d %d %d %d", b.left, b.top, b.width(), b.height());
}

String motionLine(std::size_t index, const helper::Motion& m) {
    return cformat("Crop: [%d] startMotion=[%f %f %f %f] endMotion=[%f %f %f %f]\n", static_cast<int>(index),
                   m.start[0], m.start[1], m.start[2], m.start[3], m.end[0], m.end[1], m.end[2], m.end[3]);
}

} // namespace

// Rounds the edges and not the size: x 0.25 and width 0.5 on 1001 pixels give the edges 250 and
// 751, so 501 pixels. The min and max put the edges in order for a window of negative size.
// Nothing is clamped, so a window may reach outside the picture.
PixelBounds ImageCropper::percentToPixel(const helper::Rect& rect, int width, int height) {
    int left = roundPixel(rect[0] * width);
    int top = roundPixel(rect[1] * height);
    int right = roundPixel((rect[0] + rect[2]) * width);
    int bottom = roundPixel((rect[1] + rect[3]) * height);
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

PixelBounds ImageCropper::unionOf(const PixelBounds& a, const PixelBounds& b) {
    // Without these tests an empty window would still pull the union out to its own corner.
    if (a.empty()) {
        return b;
    }
    if (b.empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Grows one side and never shrinks the other: for 16:9, 800x600 becomes 1067x600 and 1600x600
// becomes 1600x900. The rectangle must not be empty, because its width is divided by its height.
// The result can reach past the picture's right or bottom edge.
PixelBounds ImageCropper::enlargeBoundsToAspectRatio(int left, int top, int right, int bottom, double ratio) {
    PixelBounds bounds{left, top, right, bottom};
    double w = bounds.width();
    double h = bounds.height();
    if (std::fabs(w / h - ratio) < 0.01) {
        return bounds;
    }
    if (ratio > w / h) {
        bounds.right = left + static_cast<int>(std::round(h * ratio));
    } else {
        bounds.bottom = top + static_cast<int>(std::round(w / ratio));
    }
    return bounds;
}

helper::Rect ImageCropper::pixelToPercent(const PixelBounds& bounds, int originX, int originY, int width,
                                          int height) {
    // Rounds to whole hundredths: 250 of 1067 is 0.2343 and becomes 0.23, so a window can shift by
    // up to half a percent of the new size.
    auto fraction = [](double value, double size) { return std::floor(value / size * 100 + 0.5) / 100; };
    return {fraction(bounds.left - originX, width), fraction(bounds.top - originY, height),
            fraction(bounds.width(), width), fraction(bounds.height(), height)};
}

String ImageCropper::cropImage(Slideshow& show, std::size_t index, bool verbose, helper::Console& console) {
    helper::PixelBudget budget(helper::PixelBudget::defaultBounds());
    // Declared after the budget it refers to, so it is destroyed first.
    helper::PixelBudget::Hold hold(budget);
    return cropImage(show, index, verbose, console, hold);
}

String ImageCropper::cropImage(Slideshow& show, std::size_t index, bool verbose, helper::Console& console,
                               helper::PixelBudget::Hold& hold) {
    const String& path = show.images[index];
    String error;
    JpegImage::Header header;
    if (!JpegImage::readHeader(path, header, error)) {
        helper::stop(error);
    }
    int i = static_cast<int>(index);
    int width = header.width;
    int height = header.height;
    String slide = u"slide " + String::number(i + 1) + u" (" + path + u")";
    // Integer division drops the fraction: a width of 1000 gives 562.
    int heightHd = width * 9 / 16;
    if (verbose) {
        console.write(cformat("Crop: [%d] width=%d, heightImg=%d, heightHd=%d\n", i, width, height, heightHd));
    }
    // Up to 4 pixels of difference pass: at a width of 1920, heights from 1076 to 1084 are used as
    // they are and 1085 is cropped.
    if (std::abs(height - heightHd) < 5) {
        if (verbose) {
            console.write(cformat("Crop: [%d] close enough. using: %s\n\n", i, path.toUtf8().c_str()));
        }
        hold.resize(header.decodingPixels, slide);
        return path;
    }
    // A reference into the show, so the assignments further down change the slide itself. The
    // index must be valid for both images and motions.
    helper::Motion& motion = show.motions[index];
    if (verbose) {
        console.write(motionLine(index, motion));
    }
    PixelBounds start = percentToPixel(motion.start, width, height);
    PixelBounds end = percentToPixel(motion.end, width, height);
    if (verbose) {
        console.write(u"Crop: [" + String::number(i) + u"] startPixels=[" + boundsText(start) + u"] endPixels=[" +
                      boundsText(end) + u"]\n");
    }
    PixelBounds both = unionOf(start, end);
    // Both windows are without area here. Stopping also keeps a zero height out of the division
    // that enlarges the union.
    if (both.empty()) {
        helper::stop(u"slide " + String::number(i + 1) + u": the motion windows hold no pixel of " + path);
    }
    if (verbose) {
        console.write(cformat("Crop: [%d] union=[%s]\n", i, boundsText(both).toUtf8().c_str()));
    }
    PixelBounds enlarged = enlargeBoundsToAspectRatio(both.left, both.top, both.right, both.bottom, HdRatio);
    if (verbose) {
        console.write(cformat("Crop: [%d] enlarge=[%s]\n", i, boundsText(enlarged).toUtf8().c_str()));
    }
    // Widened to 64 bits before multiplying, because the product of two int sizes could overflow.
    // This bound is tested before the canvas is allocated.
    if (static_cast<std::uint64_t>(enlarged.width()) * enlarged.height() > JpegImage::MaxPixels) {
        helper::stop(u"slide " + String::number(i + 1) + u": the cropped picture would be too large");
    }
    auto croppedPixels = static_cast<std::uint64_t>(enlarged.width()) * enlarged.height();
    // Source and crop are in memory together during the copy, so both are counted before the first
    // pixel is decoded.
    hold.resize(header.decodingPixels + croppedPixels, slide);
    JpegImage picture = JpegImage::read(path, error, static_cast<std::uint64_t>(width) * height);
    // The bounds and the hold were worked out from the header, so a picture of another size would
    // not fit them.
    if (picture.width() != width || picture.height() != height) {
        // Unreadable now, or not the picture whose header was read.
        helper::stop(picture.empty() ? error : path + u": the picture changed while it was read");
    }
    JpegImage cropped(enlarged.width(), enlarged.height(), 255, 255, 255);
    // Only the union's pixels that lie inside the source picture are taken.
    for (int y = std::max(both.top, 0); y < std::min(both.bottom, height); ++y) {
        for (int x = std::max(both.left, 0); x < std::min(both.right, width); ++x) {
            // The union's corner is also the canvas corner, since enlarging keeps the top-left
            // corner. The copy takes 3 bytes for each pixel.
            std::memcpy(cropped.pixel(x - both.left, y - both.top), picture.pixel(x, y), 3);
        }
    }
    // The source is no longer needed and is dropped before the crop is encoded.
    picture = JpegImage();
    // Windows over the left and right halves of an 800x600 picture give a 1067x600 canvas: the
    // start becomes 0, 0, 0.37, 1 and the end 0.37, 0, 0.37, 1.
    motion.start = pixelToPercent(start, enlarged.left, enlarged.top, enlarged.width(), enlarged.height());
    motion.end = pixelToPercent(end, enlarged.left, enlarged.top, enlarged.width(), enlarged.height());
    if (verbose) {
        PixelBounds movedStart{start.left - enlarged.left, start.top - enlarged.top, start.right - enlarged.left,
                               start.bottom - enlarged.top};
        PixelBounds movedEnd{end.left - enlarged.left, end.top - enlarged.top, end.right - enlarged.left,
                             end.bottom - enlarged.top};
        console.write(u"Crop: [" + String::number(i) + u"] startResPixels=[" + boundsText(movedStart) +
                      u"] endResPixels=[" + boundsText(movedEnd) + u"]\n");
        console.write(motionLine(index, motion));
    }
    // The index, counted from 0 here and from 1 in the error messages, keeps the crops apart when
    // two slides use the same file.
    String output = show.tempPath + u"/" + String::number(i) + u"-cropped-" + fileNameOf(path);
    if (!cropped.write(output, 75, error)) {
        helper::stop(error);
    }
    if (verbose) {
        console.write(cformat("Crop: [%d] outputing: %s\n\n", i, output.toUtf8().c_str()));
    }
    // Gives back the source's share and keeps the crop's, which goes on counting for as long as
    // the caller keeps the hold.
    hold.resize(croppedPixels, slide);
    return output;
}

} // namespace reelwright::slideshow
