// Writing the app's audio sources, audio files and audio clips, and web addresses.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/media/AudioClips.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

String accessMethodsValue(const MediaAccessMethods& methods) {
    String value(u"");
    for (const MediaAccessMethod& method : methods) {
        if (!value.isEmpty()) value += u"|";
        value += method.getText();
    }
    return value;
}

/// Where the host of a web address stands: after "scheme://" and any "user@", up to the
/// port, path, query or fragment. Empty when the address has no host.
std::pair<int, int> hostSpan(const String& address) {
    int schemeEnd = address.indexOf(u"://");
    if (schemeEnd < 0) return {0, 0};
    int start = schemeEnd + 3;
    int end = start;
    while (end < address.length()) {
        char16_t c = address.charAt(end);
        if (c == u'/' || c == u'?' || c == u'#') break;
        ++end;
    }
    int at = start;
    for (int i = start; i < end; ++i) {
        if (address.charAt(i) == u'@') at = i + 1;
    }
    int hostEnd = at;
    while (hostEnd < end && address.charAt(hostEnd) != u':') ++hostEnd;
    return {at, hostEnd};
}

/// The address with its host name (after a leading "www." label) in lower case; the scheme,
/// user, port, path, query and fragment are left as written.
String lowerCaseHost(const String& address) {
    auto [start, end] = hostSpan(address);
    if (end - start > 4 && address.substring(start, start + 4).equalsIgnoreCase(u"www.")) start += 4;
    if (end <= start) return address;
    return address.substring(0, start) + address.substring(start, end).toLowerCase() + address.substring(end);
}

void writeAudioClipsSection(ConfigWriter& writer) { writer.writeAudioClips(); }

} // namespace

String ConfigWriter::xmlAttribute(const String& name, const String& value) {
    return u" " + name + u"=\"" + value + u"\"";
}

String ConfigWriter::xmlTextElement(const String& name, const String& text) {
    return u"<" + name + u">" + text + u"</" + name + u">";
}

void ConfigWriter::writeAudioSettings() {}

void ConfigWriter::writeAudioSources() {
    const AudioSources& sources = getAppConfig().getAudioSources();
    if (sources.isEmpty()) return;
    addBlankLine();
    addLine(1, u"<audio-sources>");
    for (const auto& source : sources) writeAudioSource(2, *source);
    addLine(1, u"</audio-sources>");
}

// The id, folder, key and DAM id are escaped too: any text may stand there, and an
// unescaped "&" or "<" would make the file unreadable.
void ConfigWriter::writeAudioSource(int level, const AudioSource& source) {
    String start = u"<audio-source" + xmlAttribute(u"id", encodeForXml(source.getId()));
    if (source.getType()) start += xmlAttribute(u"type", source.getType()->getText());
    if (source.isDefault()) start += xmlAttribute(u"default", u"true");
    addLine(level, start + u">");
    String name = StringUtils::trim(source.getName());
    if (StringUtils::isNotBlank(name)) addLine(level + 1, xmlTextElement(u"name", encodeForXml(name)));
    if (!source.getAccessMethods().empty()) {
        addLine(level + 1, u"<access-methods" + xmlAttribute(u"value", accessMethodsValue(source.getAccessMethods())) + u" />");
    }
    String folder = StringUtils::trim(source.getFolderName());
    if (StringUtils::isNotBlank(folder)) addLine(level + 1, xmlTextElement(u"folder", encodeForXml(folder)));
    String address = StringUtils::trim(source.getHttpAddress());
    if (StringUtils::isNotBlank(address)) addLine(level + 1, xmlTextElement(u"address", encodeUrlForXml(address)));
    String key = StringUtils::trim(source.getDbtKey());
    if (StringUtils::isNotBlank(key)) addLine(level + 1, xmlTextElement(u"key", encodeForXml(key)));
    String damId = StringUtils::trim(source.getDamId());
    if (StringUtils::isNotBlank(damId)) addLine(level + 1, xmlTextElement(u"dam-id", encodeForXml(damId)));
    addLine(level, u"</audio-source>");
}

void ConfigWriter::writeAudioClips() {
    if (getAppDefinition()->hasAudioClip()) writeAudioClips(1, getAppDefinition()->getAudioClips());
}

void ConfigWriter::writeAudioClips(int level, const AudioClips& clips) {
    if (clips.isEmpty()) return;
    addBlankLine();
    addLine(level, u"<audio-files>");
    for (const auto& clip : clips) {
        if (!clip->hasFilename()) continue;
        addLine(level + 1, u"<audio>");
        writeAudioFileInfo(level + 2, *clip, u"filename");
        addLine(level + 1, u"</audio>");
    }
    addLine(level, u"</audio-files>");
}

void ConfigWriter::writeAudioFileInfo(int level, const AudioFileInfo& file, const String& elementName) {
    bool obfuscated = isAudioFilenameObfuscated(file);
    String name = file.getFilename().isNull() ? String(u"") : file.getFilename();
    if (isForApp()) name = StringUtils::filenameWithoutPath(StringUtils::normalizePath(name));
    if (StringUtils::isBlank(name)) return;
    String start = u"<" + elementName;
    if (file.hasId()) start += xmlAttribute(u"id", encodeForXml(file.getId()));
    if (file.hasAudioSourceId()) start += xmlAttribute(u"src", encodeForXml(file.getAudioSourceId()));
    if (file.hasDuration()) start += xmlAttribute(u"len", String::number(file.getDuration()));
    if (file.hasAudioFileSize()) start += xmlAttribute(u"size", String::number(file.getAudioFileSize()));
    if (file.getVolume() < AudioFileInfo::MAX_VOLUME) start += xmlAttribute(u"volume", String::number(file.getVolume()));
    if (obfuscated && file.hasObfuscatedFilename()) {
        start += xmlAttribute(u"obf", encodeForXml(file.getObfuscatedFilename()));
    }
    addLine(level, start + u">" + encodeForXml(name) + u"</" + elementName + u">");
}

bool ConfigWriter::isAudioFilenameObfuscated(const AudioFileInfo& file) const {
    if (!isObfuscated()) return false;
    auto source = getAppConfig().getAudioSources().getFromId(file.getAudioSourceId());
    return source && source->getType() == AudioSourceType::ASSETS;
}

String ConfigWriter::encodeUrlForXml(const String& address) const {
    if (address.isNull()) return encodeForXml(address);
    return encodeForXml(isForApp() ? lowerCaseHost(address) : address);
}

void registerFilenamesSections(ConfigWriter::Registry& registry) {
    registry.add(13 * 100 + 10, [](ConfigWriter& writer) { writer.writeAudioSettings(); })
        .add(14 * 100 + 10, [](ConfigWriter& writer) { writer.writeAudioSources(); })
        .add(14 * 100 + 20, writeAudioClipsSection);
}

} // namespace common
