/*
 * Reads a template file into slide records. readFile checks the path and size, loads the bytes and
 * hands them to readText, which runs an XML parser over them. The parser creates a handler that
 * tracks the element depth and writes into the record list owned by readText. The handler also
 * shares a flag with the parser, so that after a failed parse readText can tell too many slides
 * from broken XML.
 */
#include "reelwright/src/slideshow/TemplateReader.h"

#include "reelwright/src/helper/RunStop.h"

#include "common/io/InputLimits.h"
#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace reelwright::slideshow {

namespace {

/// Fills the records from the events of one parse. Depth 1 is the root, 2 a slide, 3 its
/// elements, 4 the audio's children.
class TemplateHandler : public common::XmlHandler {
public:
    // Keeps references, so the record list and the flag must outlive the handler.
    TemplateHandler(SlideshowTemplate& target, bool& tooManySlides) : mTarget(target), mTooManySlides(tooManySlides) {}

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override {
        // Raised before any early return, because onEndElement lowers it for each element,
        // including those that are skipped.
        ++mDepth;
        if (mDepth > common::InputLimits::MaxXmlDepth) {
            throw std::runtime_error("the template nests its elements too deeply");
        }
        if (mDepth == 2) {
            // Decided anew for each child of the root, so whatever lies inside a child that is not
            // a slide is passed over.
            mInSlide = tag == u"slide";
            if (mInSlide) {
                // Counted as the records are built: a slide written as "<slide/>" takes 8 bytes
                // of the file and some hundreds of bytes of records.
                if (mTarget.slides.size() == TemplateReader::MaxSlides) {
                    mTooManySlides = true;
                    throw std::runtime_error("the template holds too many slides");
                }
                mTarget.slides.emplace_back();
            }
            return;
        }
        if (!mInSlide) {
            return;
        }
        // The reference stays valid here, as records are added only at depth 2.
        TemplateSlide& slide = mTarget.slides.back();
        if (mDepth == 3) {
            // Remembered for depth 4, where the handler is told the child's tag but not its
            // parent's.
            mSlideChild = tag;
            if (tag == u"audio") {
                slide.audioBackground = attributes.getValue(u"background");
            } else if (tag == u"motion") {
                slide.motionStart = attributes.getValue(u"start");
                slide.motionEnd = attributes.getValue(u"end");
            } else if (tag == u"timing") {
                slide.timingStart = attributes.getValue(u"start");
                slide.timingEnd = attributes.getValue(u"end");
                slide.timingDuration = attributes.getValue(u"duration");
            } else if (tag == u"transition") {
                slide.transitionDuration = attributes.getValue(u"duration");
                slide.transitionType = attributes.getValue(u"type");
            } else if (tag == u"image") {
                // Noted at the start tag because onEndElement receives the picture's text but no
                // attributes.
                mImageHasLanguage = !attributes.getValue(u"lang").isNull();
            }
        } else if (mDepth == 4 && mSlideChild == u"audio" && tag == u"background-filename") {
            slide.backgroundVolume = attributes.getValue(u"volume");
        }
    }

    // Texts are complete only at the end tag, so they are stored here. mDepth still counts the
    // closing element until the last statement, which makes the depths match those in
    // onStartElement.
    void onEndElement(const common::String& tag, const common::String& text) override {
        if (mInSlide && !mTarget.slides.empty()) {
            TemplateSlide& slide = mTarget.slides.back();
            if (mDepth == 3) {
                if (tag == u"image") {
                    // The writer repeats the picture per language; the one without a language
                    // is the slide's own, else the first one written.
                    if (slide.image.isNull() || (!mImageHasLanguage && !mImageTaken)) {
                        slide.image = text.trim();
                        mImageTaken = !mImageHasLanguage;
                    }
                } else if (tag == u"transition") {
                    slide.transitionText = text.trim();
                }
            } else if (mDepth == 4 && mSlideChild == u"audio") {
                if (tag == u"background-filename") {
                    slide.backgroundFilename = text.trim();
                } else if (tag == u"filename") {
                    slide.narrationFilename = text.trim();
                }
            }
        }
        // Reset when a slide closes, or the next slide would treat its picture as already taken.
        // mSlideChild needs no reset, since a depth 3 start sets it before depth 4 is reached.
        if (mDepth == 2) {
            mInSlide = false;
            mImageTaken = false;
        }
        --mDepth;
    }

private:
    SlideshowTemplate& mTarget;
    bool& mTooManySlides;
    int mDepth = 0;
    bool mInSlide = false;
    bool mImageHasLanguage = false;
    bool mImageTaken = false;
    common::String mSlideChild;
};

class TemplateParser : public common::XmlParser {
public:
    explicit TemplateParser(SlideshowTemplate& target) : mTarget(target) {}

    bool tooManySlides() const noexcept { return mTooManySlides; }

protected:
    // Clears the records and the flag, so a new handler starts from an empty list.
    std::shared_ptr<common::XmlHandler> createHandler() override {
        mTarget.slides.clear();
        mTooManySlides = false;
        return std::make_shared<TemplateHandler>(mTarget, mTooManySlides);
    }

private:
    SlideshowTemplate& mTarget;
    bool mTooManySlides = false;
};

} // namespace

SlideshowTemplate TemplateReader::readFile(const common::String& path) {
    std::string file = path.toUtf8();
    struct stat info{};
    // stat looks at the file without opening it, so the kind of file is known before an open that
    // could block. Links are followed, so a link to a regular file is accepted.
    if (::stat(file.c_str(), &info) != 0) {
        helper::check(u"open " + path + u": " + common::String::fromUtf8(std::strerror(errno)));
    }
    if (S_ISDIR(info.st_mode)) {
        helper::check(u"read " + path + u": is a directory");
    }
    if (!S_ISREG(info.st_mode)) {
        // A named pipe would hold the run for ever.
        helper::check(u"read " + path + u": is not a regular file");
    }
    // Checked before loading, because the whole file is then held in memory.
    if (auto tooLarge = common::InputLimits::checkFileSize(file, MaxTemplateBytes)) {
        helper::check(common::String::fromUtf8(*tooLarge));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        helper::check(u"open " + path + u": " + common::String::fromUtf8(std::strerror(errno)));
    }
    std::ostringstream bytes;
    // An empty file adds nothing here, and readText is given an empty string.
    bytes << in.rdbuf();
    return readText(bytes.str());
}

// The parser writes into records through a reference, so records is declared before it and
// returned after parsing. Well-formed XML without slides gives an empty list, which
// Slideshow::fromTemplate refuses.
SlideshowTemplate TemplateReader::readText(const std::string& bytes) {
    SlideshowTemplate records;
    TemplateParser parser(records);
    std::istringstream in(bytes);
    parser.setInputStream(in);
    if (!parser.parse()) {
        // Asked first, because parse() reports both failures as false and the general message
        // would call a merely overlong template malformed.
        if (parser.tooManySlides()) {
            helper::check(u"the template holds more than " + common::String::number(static_cast<long long>(MaxSlides)) +
                          u" slides, more than one video can join");
        }
        helper::check(u"the template is not well-formed XML: " + parser.getErrorMessage());
    }
    return records;
}

} // namespace reelwright::slideshow
