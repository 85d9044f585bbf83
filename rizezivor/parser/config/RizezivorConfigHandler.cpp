#include "rizezivor/parser/config/RizezivorConfigHandler.h"
#include "rizezivor/parser/config/ConfigAreas.h"

#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::XmlAttributes;

namespace {

// Inline markup. Inside a footer (the text value is set while one is open) the text so far and
// the rebuilt tags are appended to the text value, which becomes the footer's text. Elsewhere
// the inline element's text stays part of its parent's text: the text in front of it is kept
// and the element's own text is carried on after its end tag, markup left out.
void appendOpening(RizezivorConfigHandler& handler, const String& openingTag) {
    if (handler.getTextValue().isNull()) {
        handler.pushInlineText(handler.getElementValue());
        return;
    }
    String value = handler.getTextValue();
    value += handler.getElementValue();
    value += openingTag;
    handler.setTextValue(value);
}

bool appendClosing(RizezivorConfigHandler& handler, const String& text, const String& closingTag) {
    if (handler.getTextValue().isNull()) {
        handler.carryTextAfterEnd(handler.popInlineText() + text);
        return true;
    }
    String value = handler.getTextValue();
    value += text;
    value += closingTag;
    handler.setTextValue(value);
    handler.clearElementValue();
    return true;
}

void startLink(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String href = attributes.getValue(u"href");
    String opening(u"<a href=\"");
    if (!href.isNull()) opening += href;
    opening += u"\">";
    appendOpening(handler, opening);
}

void startBold(RizezivorConfigHandler& handler, const XmlAttributes&) { appendOpening(handler, u"<b>"); }
void startItalic(RizezivorConfigHandler& handler, const XmlAttributes&) { appendOpening(handler, u"<i>"); }
void startUnderline(RizezivorConfigHandler& handler, const XmlAttributes&) { appendOpening(handler, u"<u>"); }
bool endLink(RizezivorConfigHandler& handler, const String& text) { return appendClosing(handler, text, u"</a>"); }
bool endBold(RizezivorConfigHandler& handler, const String& text) { return appendClosing(handler, text, u"</b>"); }
bool endItalic(RizezivorConfigHandler& handler, const String& text) { return appendClosing(handler, text, u"</i>"); }
bool endUnderline(RizezivorConfigHandler& handler, const String& text) { return appendClosing(handler, text, u"</u>"); }

} // namespace

RizezivorConfigHandler::RizezivorConfigHandler() = default;
RizezivorConfigHandler::~RizezivorConfigHandler() = default;

const RizezivorConfigHandler::Registry& RizezivorConfigHandler::getRegistry() {
    // Each scripture area of the file adds its registrar here, one line per area.
    static const Registry registry = [] {
        Registry r;
        registerFrame(r);
        registerSharedTextElements(r);
        registerCollectionsElements(r);
        registerBooksElements(r);
        registerBookDetailsElements(r);
        registerEpubElements(r);
        registerAudioElements(r);
        registerPagesElements(r);
        registerTextSettingsElements(r);
        registerAssistantElements(r);
        registerEndOfDocumentElements(r);
        registerLayoutsElements(r);
        registerPlansElements(r);
        registerResourcesElements(r);
        registerMarkersElements(r);
        return r;
    }();
    return registry;
}

void RizezivorConfigHandler::registerFrame(Registry& registry) {
    registry.onStart(RizezivorConfigTag::A, startLink)
        .onStart(RizezivorConfigTag::B, startBold)
        .onStart(RizezivorConfigTag::I, startItalic)
        .onStart(RizezivorConfigTag::U, startUnderline)
        .onEnd(RizezivorConfigTag::A, endLink)
        .onEnd(RizezivorConfigTag::B, endBold)
        .onEnd(RizezivorConfigTag::I, endItalic)
        .onEnd(RizezivorConfigTag::U, endUnderline);
}

void RizezivorConfigHandler::setLibrary(const std::shared_ptr<AppLibrary>& library) {
    mLibrary = library;
    setAppDefinition(library);
    if (mLibrary) mConfig = &mLibrary->getConfig();
}

void RizezivorConfigHandler::setProgram(const std::optional<common::TomewrightProgram>& program) {
    common::ConfigHandler::setProgram(program);
    // A reading edition opened by the scripture builder takes that edition's defaults.
    if (mBuilderProgram == common::TomewrightProgram::QELMO && program == common::TomewrightProgram::TOLVE) {
        DefaultFeatures::addOrModifyDefaultFeatures(*mConfig, program);
    }
}

void RizezivorConfigHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    common::ConfigHandler::onStartElement(tag, attributes);
    RizezivorConfigTag scriptureTag = RizezivorConfigTag::fromString(tag);
    if (!mFirstTag) mFirstTag = scriptureTag;
    getRegistry().start(*this, scriptureTag, attributes);
}

void RizezivorConfigHandler::onEndElement(const String& tag, const String& text) {
    common::ConfigHandler::onEndElement(tag, text);
    getRegistry().end(*this, RizezivorConfigTag::fromString(tag), text);
}

void RizezivorConfigHandler::endDocument() {
    common::ConfigHandler::endDocument();
    getRegistry().runEndSteps(*this);
}

} // namespace rizezivor
