// Figures in element text ("\fig ...\fig*", in the USFM 2 field form and the USFM 3
// attribute form) written as pictures with captions. Only illustration files the writer
// knows are ever shown: a figure's file name is looked up in that list, never used as given.

#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/files/FileType.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/ImageZoomType.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"
#include "rizezivor/writer/display/PageText.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

bool isImageName(const String& name) { return StringUtils::isNotBlank(name) && common::FileType::isImage(name); }

/// Captions are element text: "<" and ">" escaped (text from the content pass has "&lt;"
/// already and stays as it is).
String escapeCaption(const String& caption) { return caption.replace(u"<", u"&lt;").replace(u">", u"&gt;"); }

} // namespace

DisplayWriter::FigureFields DisplayWriter::readFigureFields(const String& fields) {
    FigureFields figure{String(u""), String(u""), String(u"")};
    const common::StringList pieces = StringUtils::split(fields, u'|');
    if (pieces.size() == 2 && pieces[1].contains(u'=')) {
        // Attribute form: caption|src="..." size="..." ref="..."
        figure.caption = pieces[0];
        SfmAttributes attributes(pieces[1]);
        figure.filename = StringUtils::nullToEmpty(attributes.getAttributeValue(SfmAttributes::SRC));
        figure.ref = StringUtils::nullToEmpty(attributes.getAttributeValue(SfmAttributes::REF));
        return figure;
    }
    // Field form: description|file|size|location|copyright|caption|reference
    if (pieces.size() >= 2) {
        String file = pieces[1].trim();
        if (isImageName(file)) figure.filename = file;
    }
    if (StringUtils::isBlank(figure.filename)) {
        for (const String& piece : pieces) {
            if (isImageName(piece.trim())) {
                figure.filename = piece.trim();
                break;
            }
        }
    }
    if (pieces.size() > 5) figure.caption = pieces[5].trim();
    if (pieces.size() > 6) figure.ref = pieces[6].trim();
    return figure;
}

String DisplayWriter::processIllustrations(const String& content, Links* links, DisplayWriterInfo& info) {
    String text = content;
    if (mShowIllustrations && isImageDisplayedInBook(mCurrentBook)) {
        int previousEnd = 0;
        text = replaceMatches(getIllustrationPattern(), content, [&](const common::Matcher& m) -> String {
            const String textBefore = content.substring(previousEnd, m.start());
            previousEnd = m.end();
            const FigureFields figure = readFigureFields(StringUtils::nullToEmpty(m.group(1)));
            return getHtmlForIllustrationInText(links, textBefore, figure.filename, figure.caption, figure.ref, info);
        });
    }
    // Figures that could not be read (or all of them, when pictures are off) go.
    return removeIllustrations(text);
}

String DisplayWriter::getHtmlForIllustrationInText(Links* links, const String& textBefore, const String& filename,
                                                   const String& caption, const String& ref, DisplayWriterInfo& info) {
    const String path = getIllustrationFilenameIgnoringExt(filename);
    if (path.isNull()) return String(u"");
    const int n = links ? links->addImage(path) : -1;
    const String picture = getIllustrationPictureHtml(path, n, textBefore, caption);
    if (StringUtils::isBlank(caption) && !isRizezivorText()) return span(u"image", picture);

    String block;
    if (info.isInParagraph()) {
        // A figure block ends the open paragraph.
        block += u"</div>";
        info.setInParagraph(false);
    }
    block += startDiv(u"image-block");
    block += span(u"image", picture);
    if (StringUtils::isNotBlank(caption)) {
        String captionText = caption;
        if (StringUtils::isNotBlank(ref)) captionText += u" (" + ref + u")";
        block += div(u"caption", span(u"caption", escapeCaption(captionText)));
    }
    block += endDiv();
    return block;
}

String DisplayWriter::getIllustrationPictureHtml(const String& path, int imageIndex, const String& textBefore,
                                                 const String& caption) {
    // An EPUB page is XHTML, whose source must be a URI: the file name is escaped as one.
    const String source = common::HtmlUtils::escapeHtml(isEpub() ? common::PageEscapes::uriPath(path) : path);
    const String plain = u"<img src=\"" + source + u"\" />";
    // Only app pages zoom, and not after an audio clip link in the same element.
    if (!isApp() || textBefore.contains(u"audio-link") || imageIndex < 0) return plain;
    common::ImageZoomType zoom = common::ImageZoomType::DEFAULT;
    auto illustrations =
        mLibrary->getAppConfig().getImageCollections().getImages(common::AppConfig::IMAGE_ILLUSTRATION);
    if (illustrations) {
        const String name = StringUtils::filenameWithoutPath(path);
        for (int i = 0; i < illustrations->size(); ++i) {
            const auto& image = illustrations->get(i);
            if (image->getFilename().equalsIgnoreCase(name)) {
                zoom = image->getZoomType();
                break;
            }
        }
    }
    const bool linked =
        zoom == common::ImageZoomType::ALLOW_ZOOM || (zoom == common::ImageZoomType::DEFAULT && mZoomIllustrations);
    if (!linked) return plain;
    // The link holds only the picture: its caption, or the word for a picture, names the link.
    const String name = StringUtils::isBlank(caption) ? markName(u"alt", RizezivorStringId::PICTURE_MARK, String(u""))
                                                      : u" alt=\"" + PageText::escapeAttribute(caption.trim()) + u"\"";
    return u"<a href=\"I-" + String::number(imageIndex) + u"\"><img src=\"" + source + u"\"" + name + u" /></a>";
}

String DisplayWriter::getIllustrationFilenameIgnoringExt(const String& name) {
    return getIllustrationFilenameIgnoringExt(name, mCurrentBookCollection, mCurrentBook);
}

String DisplayWriter::getIllustrationFilenameIgnoringExt(const String& name, const BookCollectionPtr& collection,
                                                         const BookPtr& book) {
    if (!mIllustrationFilenames || StringUtils::isBlank(name)) return String();
    const String base = StringUtils::filenameWithoutExt(name);
    const String prefixed = AppLibrary::getImageFilenamePrefix(collection.get(), book.get()) + base;
    for (const String& file : *mIllustrationFilenames) {
        const String known = StringUtils::filenameWithoutExt(file);
        if (known.equalsIgnoreCase(prefixed) || known.equalsIgnoreCase(base)) {
            return getIllustrationFullPathAndFilename(file);
        }
    }
    return String();
}

void DisplayWriter::updateAvailableIllustrations(const BookCollectionPtr& collection, const BookPtr& book) {
    mIllustrationFilenames = mLibrary->getAllIllustrationFilenames(collection.get(), book.get());
}

} // namespace rizezivor
