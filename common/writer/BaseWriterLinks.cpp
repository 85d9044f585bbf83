// Markdown links, illustration paths and video blocks of the page writers.
#include "common/writer/BaseWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/files/FileType.h"
#include "common/media/CommonLinks.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"

namespace common {

namespace {

constexpr std::u16string_view kMarkdownLinkPattern = u"(!?)\\[([^\\[]*?)\\]\\((.*?)\\)";

/// The click handler's attribute name: EPUB pages are XHTML, whose attribute names are
/// case-sensitive.
const char16_t* linkClickAttribute(bool epub) { return epub ? u"onclick" : u"onClick"; }

/// Schemes a markdown link may point to; a target without a scheme is relative to the
/// page or one of the app's own link codes.
bool isLinkableScheme(const String& scheme) {
    return scheme.isNull() || scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"tel";
}

String escapedAttribute(const String& text) {
    return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text));
}

/// A text for a script string literal that stands inside an HTML attribute.
String scriptArgument(const String& text) {
    return HtmlUtils::escapeHtml(PageEscapes::escapeJsString(StringUtils::nullToEmpty(text)));
}

} // namespace

const Regex& BaseWriter::getMarkdownLinkPattern() {
    // The matching mode depends on the export type, so a writer whose export type has
    // changed compiles the pattern again.
    if (!mMarkdownLinkPattern.isValid() || !(mMarkdownPatternType == mExportType)) {
        mMarkdownLinkPattern = createPattern(String(kMarkdownLinkPattern));
        mMarkdownPatternType = mExportType;
    }
    return mMarkdownLinkPattern;
}

bool BaseWriter::containsMarkdownLinks(const String& text) {
    return !text.isNull() && text.contains(u'[') && getMarkdownLinkPattern().find(text);
}

String BaseWriter::removeMarkdownLinks(const String& text) {
    // Every link begins with "[".
    if (!text.isNull() && !text.contains(u'[')) return text;
    Matcher matcher = getMarkdownLinkPattern().matcher(text);
    String result;
    int position = 0;
    while (matcher.find()) {
        result += text.substring(position, matcher.start());
        result += StringUtils::nullToEmpty(matcher.group(2));
        position = matcher.end();
    }
    result += text.substring(position);
    return result;
}

String BaseWriter::processMarkdownLinks(const String& text, const String& stylePrefix) {
    if (!mShowMarkdownLinks) return removeMarkdownLinks(text);
    Matcher matcher = getMarkdownLinkPattern().matcher(text);
    String result;
    int position = 0;
    while (matcher.find()) {
        result += text.substring(position, matcher.start());
        result += markdownLinkHtml(matcher.group(1), StringUtils::nullToEmpty(matcher.group(2)),
                                   StringUtils::nullToEmpty(matcher.group(3)), stylePrefix);
        position = matcher.end();
    }
    result += text.substring(position);
    return result;
}

String BaseWriter::processMarkdownLinksInPlainText(const String& text, const String& stylePrefix) {
    return processMarkdownLinks(HtmlUtils::escapeHtml(text), stylePrefix);
}

String BaseWriter::markdownLinkHtml(const String& marker, const String& linkText, const String& rawTarget,
                                    const String& stylePrefix) {
    // The text is HTML, so the target may hold entities; decoded once, it is escaped again
    // where it goes into an attribute, and its scheme is judged on the decoded form.
    String target = HtmlUtils::decodeHtmlEntities(rawTarget);
    if (StringUtils::isBlank(target)) return linkText;
    if (isLocalAudioFile(target)) return audioLinkHtml(linkText, target);
    String scheme = PageEscapes::getUrlScheme(target);
    if (FileType::isImage(target) && marker == u"!") {
        bool safe = scheme.isNull() || scheme == u"http" || scheme == u"https";
        return safe ? pictureBlockHtml(target, stylePrefix) : linkText;
    }
    if (isWebLink(target) && PageEscapes::isHttpUrl(target)) return anchorHtml(target, u"web-link", linkText);
    if (isEmailLink(target)) return anchorHtml(target, u"email-link", linkText);
    if (isTelephoneNumberLink(target)) return anchorHtml(target, u"tel-link", linkText);
    String hooked = getLinkHtmlFromMarkdownLink(linkText, target);
    if (!hooked.isNull()) return hooked;
    return isLinkableScheme(scheme) ? anchorHtml(target, u"link", linkText) : linkText;
}

String BaseWriter::anchorHtml(const String& target, const String& cssClass, const String& linkText) {
    return String(u"<a href=\"") + escapedAttribute(target) + u"\" class=\"" + cssClass + u"\">" + linkText + u"</a>";
}

String BaseWriter::audioLinkHtml(const String& linkText, const String& target) {
    String file = StringUtils::filenameWithoutPath(target);
    if (isApp()) {
        return String(u"<a href=\"A-") + escapedAttribute(file) + u"\" class=\"audio-link\">" + linkText + u"</a>";
    }
    mAudioClipFilenames.push_back(file);
    String id = String(u"audio") +
                StringUtils::padWithInitialZeros(static_cast<int>(mAudioClipFilenames.size()), 3);
    return String(u"<audio id=\"") + id + u"\" src=\"audio/" + escapedAttribute(file) +
           u"\" preload=\"auto\"></audio><a href=\"#\" " + linkClickAttribute(isEpub()) +
           u"=\"document.getElementById('" + id +
           u"').play();\" class=\"audio-link\">" + linkText + u"</a>";
}

String BaseWriter::pictureBlockHtml(const String& target, const String& stylePrefix) const {
    String source = target.contains(u'/') ? target : getIllustrationFullPathAndFilename(target);
    String prefix = escapedAttribute(stylePrefix);
    return String(u"<div class=\"") + prefix + u"image-block\"><img class=\"" + prefix + u"image\" src=\"" +
           escapedAttribute(source) + u"\"/></div>";
}

String BaseWriter::getLinkHtmlFromMarkdownLink(const String& /*linkText*/, const String& /*target*/) {
    return String();
}

bool BaseWriter::isWebLink(const String& target) {
    return !target.isNull() && target.toLowerCase().startsWith(u"http");
}

bool BaseWriter::isEmailLink(const String& target) {
    return !target.isNull() && target.toLowerCase().startsWith(u"mailto:");
}

bool BaseWriter::isTelephoneNumberLink(const String& target) {
    return !target.isNull() && target.toLowerCase().startsWith(u"tel:");
}

bool BaseWriter::isLocalAudioFile(const String& target) {
    if (target.isNull()) return false;
    String lower = target.toLowerCase();
    if (lower.startsWith(u"http")) return false;
    String ext = StringUtils::getFilenameExt(lower);
    return ext == u"mp3" || ext == u"ogg" || ext == u"wav";
}

String BaseWriter::getIllustrationsFolderName() const {
    if (mExportType == ExportType::EPUB) return String(u"../Images");
    if (mExportType == ExportType::HTML) return String(u"images");
    return AppDefinition::getIllustrationsFolderNameInAssets();
}

String BaseWriter::getIllustrationFullPathAndFilename(const String& filename) const {
    String folder = getIllustrationsFolderName();
    if (StringUtils::isBlank(folder)) return mBaseUrl + filename;
    return mBaseUrl + folder + u"/" + filename;
}

String BaseWriter::getFullVideoThumbnailFilename(const Video& video) const {
    String name = video.getThumbnailFilename();
    if (mExportType == ExportType::HTML && StringUtils::isNotBlank(name)) {
        name = getIllustrationFullPathAndFilename(name);
    }
    return addBaseUrl(name);
}

String BaseWriter::getPlayImageFilename() const {
    String name(u"video_play_01.png");
    if (mExportType == ExportType::HTML) name = getIllustrationFullPathAndFilename(name);
    return addBaseUrl(name);
}

void BaseWriter::writeVideo(String& builder, CommonLinks& links, const String& videoId) {
    auto video = mApp ? mApp->getVideos().getVideo(videoId) : nullptr;
    if (video) {
        writeVideo(builder, video, links);
        return;
    }
    // An id that names no video is taken as the address of an online video, but only a
    // web address may become the source of a frame.
    if (!PageEscapes::isHttpUrl(videoId)) return;
    const Features* features = mApp ? &mApp->getAppConfig().getFeatures() : nullptr;
    String url = Video::getEmbeddedVideoUrl(videoId, false, features);
    builder += NEWLINE;
    builder += NEWLINE;
    builder += startDiv(u"video-block");
    builder += startDiv(u"video-container video-16-9");
    builder += NEWLINE;
    if (isEpub() || !PageEscapes::isAllowedFrameUrl(url)) {
        // An EPUB content document may not frame a remote page, and no page frames an address
        // outside the known video players: the reader follows a link instead.
        builder += String(u"  <a href=\"") + escapedAttribute(videoId) + u"\">" + HtmlUtils::escapeHtml(videoId) + u"</a>";
    } else {
        builder += String(u"  <iframe width=\"420\" src=\"") + escapedAttribute(url) + u"\" ";
        builder += u"frameborder=\"0\" webkitallowfullscreen mozallowfullscreen allowfullscreen>";
        builder += u"</iframe>";
    }
    builder += NEWLINE;
    builder += endDiv();
    builder += endDiv();
    builder += NEWLINE;
}

void BaseWriter::writeVideo(String& builder, const std::shared_ptr<Video>& video, CommonLinks& links) {
    if (!video) return;
    int index = links.addVideo(video);
    String id = String(u"VIDEO") + String::number(index);
    String thumbnail = getFullVideoThumbnailFilename(*video);
    builder += NEWLINE;
    builder += NEWLINE;
    builder += startDiv(u"video-block");
    builder += NEWLINE;
    builder += String(u"<div class=\"") + videoContainerClasses(*video) + u"\" id=\"" + id +
               u"\" style=\"background-image:url('" +
               PageEscapes::escapeCssString(StringUtils::nullToEmpty(thumbnail)) + u"');\">";
    builder += NEWLINE;
    String playLink = videoPlayLink(*video, index, id);
    if (!playLink.isEmpty()) {
        builder += playLink;
        builder += NEWLINE;
    }
    builder += endDiv();
    builder += NEWLINE;
    if (video->hasTitle() && mApp && hasFeature(CommonFeatureName::VIDEO_SHOW_TITLES)) {
        builder += startDiv(u"video-title");
        builder += span(u"video-title", HtmlUtils::escapeHtml(video->getTitle()));
        builder += endDiv();
        builder += NEWLINE;
    }
    builder += endDiv();
    builder += NEWLINE;
}

String BaseWriter::videoContainerClasses(const Video& video) {
    VideoType type = video.getOnlineVideoType();
    if (type == VideoType::NONE) return String(u"video-container video-16-9");
    if (type == VideoType::JESUS) return String(u"video-container video-jesus");
    return String(u"video-container video-") + type.getText() + u" video-16-9";
}

String BaseWriter::videoPlayLink(const Video& video, int index, const String& id) const {
    String image = String(u"><img src=\"") + escapedAttribute(getPlayImageFilename()) + u"\"/></a>";
    if (isApp()) return String(u"<a href=\"VIDEO-") + String::number(index) + u"\"" + image;
    String script;
    if (video.hasOnlineVideoUrl() && PageEscapes::isHttpUrl(video.getOnlineVideoUrl())) {
        const String& url = video.getOnlineVideoUrl();
        if (video.isOnlineMp4Video()) {
            script = String(u"playVideoFile('") + id + u"', '" + scriptArgument(url) + u"'); return false;";
        } else {
            const Features* features = mApp ? &mApp->getAppConfig().getFeatures() : nullptr;
            String embedded = Video::getEmbeddedVideoUrl(url, true, features);
            script = String(u"playOnlineVideo('") + id + u"', '" + scriptArgument(embedded) + u"'); return false;";
        }
    } else if (video.hasVideoFilename()) {
        script = String(u"playVideoFile('") + id + u"', '" + scriptArgument(String(u"video/") + video.getVideoFilename()) +
                 u"'); return false;";
    } else {
        return String(u"");
    }
    // XHTML attribute names are lower case.
    return String(u"<a href=\"#\" ") + linkClickAttribute(isEpub()) + u"=\"" + script + u"\"" + image;
}

} // namespace common
