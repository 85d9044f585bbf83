// Reading the `filename` element, whose owner the parent element and the current objects
// choose, and the app's audio sources.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/About.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/font/Font.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderImage.h"
#include "common/media/Document.h"
#include "common/media/Feed.h"
#include "common/media/Image.h"
#include "common/media/Video.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

/// Marks the source as the default one unless the list already has a default: the app uses
/// the first default source, so a later one claiming it is reported and left as it is.
void markDefault(ConfigHandler& handler, AudioSources& sources, AudioSource& source) {
    // The comparison is by object, not by id, so marking the source that is already the default is
    // no conflict and goes unreported.
    auto current = sources.getDefault();
    if (current && current.get() != &source) {
        handler.reportProblem(u"More than one default audio source; \"" + source.getId() +
                              u"\" is not made the default, \"" + current->getId() + u"\" stays");
        return;
    }
    source.setDefault(true);
}

// Adds the source and makes it current, so that the elements inside it (name, folder, address,
// key, access methods) know where to store their text. On an early return nothing becomes current,
// and the end handlers of those children then answer false or do nothing.
void startAudioSource(ConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    String typeText = attributes.getValue(u"type");
    String defaultText = attributes.getValue(u"default");
    // A missing type skips the source silently, whereas a type that is given but unknown is
    // reported below.
    if (StringUtils::isBlank(typeText)) return;
    // Only the five file texts name a type here (not the one-letter id prefixes).
    std::optional<AudioSourceType> type = TextEnum<AudioSourceType>::fromString(typeText);
    if (!type) {
        handler.reportProblem(u"Unknown audio source type in audio-source, skipped: \"" + typeText + u"\"");
        return;
    }
    AudioSources& sources = handler.getAppConfig()->getAudioSources();
    std::shared_ptr<AudioSource> source;
    // A source without an id is added by its type and asks to be the default whatever its
    // `default` attribute says; one with an id asks only when that attribute is "true" in any
    // letter case. With two sources without ids, the first becomes the default and the second is
    // reported.
    if (StringUtils::isBlank(id)) {
        source = sources.add(*type);
        markDefault(handler, sources, *source);
    } else {
        source = sources.add(id);
        source->setType(type);
        if (StringUtils::isNotBlank(defaultText) && defaultText.equalsIgnoreCase(u"true")) {
            markDefault(handler, sources, *source);
        }
    }
    source->setName(u"Source " + String::number(sources.size()));
    // This is set at the start so that an `access-methods` child, read afterwards, can still
    // replace it.
    if (type == AudioSourceType::DOWNLOAD || type == AudioSourceType::VOZO) {
        source->setAccessMethods({MediaAccessMethod::DOWNLOAD});
    }
    handler.setCurrentAudioSource(source);
}

// Clearing the current source keeps later `name` and `key` elements, which do not check their
// parent, from being stored in a source that has ended.
bool endAudioSource(ConfigHandler& handler, const String&) {
    handler.setCurrentAudioSource(nullptr);
    return true;
}

void startAccessMethods(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& source = handler.getCurrentAudioSource();
    if (!source) return;
    MediaAccessMethods& methods = source->getAccessMethods();
    // The set is emptied before the value is looked at, so the element replaces earlier methods,
    // and one without a `value` leaves the source with none.
    methods.clear();
    String value = attributes.getValue(u"value");
    if (value.isNull()) return;
    // Both tests look for a part of the text and are independent, so a value holding both words,
    // such as "download|stream", gives both methods.
    if (value.contains(u"download")) methods.insert(MediaAccessMethod::DOWNLOAD);
    if (value.contains(u"stream")) methods.insert(MediaAccessMethod::STREAM);
}

/// The name of an audio source; a change rule's name is read by its own area first.
bool endName(ConfigHandler& handler, const String& text) {
    // False leaves the element to other handlers. The change rule is tested first because both a
    // rule and a source have a `name`.
    if (handler.getCurrentChange()) return false;
    const auto& source = handler.getCurrentAudioSource();
    if (!source) return false;
    source->setName(text);
    return true;
}

/// The source being read, when the element stands directly inside it.
AudioSource* sourceChild(ConfigHandler& handler) {
    // The parent check keeps a more deeply nested element of the same name from being taken for
    // the source's own. The result is also null inside a skipped source, where none is current.
    if (handler.getParentTag() != u"audio-source") return nullptr;
    return handler.getCurrentAudioSource().get();
}

// The text is used only directly inside a current source; otherwise false passes the element along
// its chain. The address and dam-id handlers below work the same way.
bool endFolder(ConfigHandler& handler, const String& text) {
    AudioSource* source = sourceChild(handler);
    if (source) source->setFolderName(text);
    return source != nullptr;
}

bool endAddress(ConfigHandler& handler, const String& text) {
    AudioSource* source = sourceChild(handler);
    if (source) source->setHttpAddress(text);
    return source != nullptr;
}

bool endDamId(ConfigHandler& handler, const String& text) {
    AudioSource* source = sourceChild(handler);
    if (source) source->setDamId(text);
    return source != nullptr;
}

/// The service key of the source being read, whatever the parent; other `key` elements
/// belong to the hidden-mode keys.
bool endFilenameKey(ConfigHandler& handler, const String& text) {
    const auto& source = handler.getCurrentAudioSource();
    if (!source) return false;
    source->setDbtKey(text);
    return true;
}

void startFilenameElement(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.startFilename(attributes);
}

bool endFilenameElement(ConfigHandler& handler, const String& text) {
    handler.endFilename(text);
    return true;
}

} // namespace

// Attributes are known only at the start and the file name only at the end, so the format and the
// flag wait in fields until endFilename uses them. The flag is set anew for each file name of a
// document, with false for a missing attribute, so it does not carry over from the document
// before.
void ConfigHandler::startFilename(const XmlAttributes& attributes) {
    if (mCurrentFont) mFormat = attributes.getValue(u"format");
    if (mCurrentDocument) {
        mFilenameObfuscated = StringUtils::getBooleanFromString(attributes.getValue(u"obfuscated"), false);
    }
}

void ConfigHandler::endFilename(const String& text) {
    // A refused name changes nothing, but the element still counts as handled, since
    // endFilenameElement returns true in any case.
    if (!acceptFilename(text)) return;
    const String& parent = getParentTag();
    // The order of the branches matters. The font, about and document branches end the search by
    // the parent alone, even with no current object, while the others also need their object and
    // otherwise let the later branches try.
    if (parent == u"font") {
        if (mCurrentFont) {
            mCurrentFont->setFilename(text);
            mCurrentFont->setFormat(mFormat);
        }
    } else if (parent == u"about") {
        mApp->getAbout().setFilename(text);
    } else if (parent == u"border-image" && mCurrentBorderImage) {
        mCurrentBorderImage->setFilename(text);
    } else if (parent == u"document") {
        if (mCurrentDocument) mCurrentDocument->setFilename(text, mFilenameObfuscated);
    } else if (parent == u"feed" && mCurrentFeed) {
        mCurrentFeed->setAssetsFilename(text);
    } else if (parent == u"keyboard" && mCurrentKeyboard) {
        mCurrentKeyboard->setPackageFilename(text);
        // A script file is stored under both names: "kb.js" becomes the package file name and the
        // script file name.
        if (StringUtils::hasFilenameExt(text, u"js")) mCurrentKeyboard->setJsFilename(text);
    } else if (mCurrentImage) {
        // No parent is tested here, so a current image takes the name before the lexical-model and
        // video branches are reached. This is why endImage and endImages clear the current image.
        mCurrentImage->setFilename(StringUtils::normalizePath(text));
    } else if (parent == u"lexical-model" && mCurrentLexicalModel) {
        mCurrentLexicalModel->setPackageFilename(text);
    } else if (parent == u"video" && mCurrentVideo) {
        mCurrentVideo->setVideoFilename(text);
    }
}

void registerFilenamesElements(ConfigHandler::Registry& registry) {
    // Elements with a ConfigTag are registered by tag, the others by name on a chain that several
    // areas can share, where a handler returning false lets the next one try.
    registry.onStart(ConfigTag::FILENAME, startFilenameElement)
        .onEnd(ConfigTag::FILENAME, endFilenameElement)
        .onStart(ConfigTag::AUDIO_SOURCE, startAudioSource)
        .onEnd(ConfigTag::AUDIO_SOURCE, endAudioSource)
        .onStart(ConfigTag::ACCESS_METHODS, startAccessMethods)
        .onEnd(ConfigTag::NAME, endName)
        .onChain(u"folder", endFolder)
        .onChain(u"address", endAddress)
        .onChain(u"dam-id", endDamId)
        .onChain(u"key", endFilenameKey);
}

} // namespace common
