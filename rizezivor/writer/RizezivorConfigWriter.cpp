/*
 * Adds the scripture part to the configuration document that the base class writes. The base class
 * calls the second app-specific hook, which hands this writer to a registry shared by all
 * instances, and the registry runs the sections of that step. The library isn't stored here but
 * fetched from the base's app definition by a cast at each call.
 */
#include "rizezivor/writer/RizezivorConfigWriter.h"
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"

namespace rizezivor {

using common::String;

RizezivorConfigWriter::RizezivorConfigWriter(const std::shared_ptr<AppLibrary>& library, const String& programVersion,
                                             const std::shared_ptr<common::ConfigWriterCallback>& callback)
    : common::ConfigWriter(library, programVersion, callback) {}

RizezivorConfigWriter::~RizezivorConfigWriter() = default;

const RizezivorConfigWriter::Registry& RizezivorConfigWriter::getRegistry() {
    // Each scripture area of the file adds its registrar here, one line per area.
    static const Registry registry = [] {
        // Filled once, at first use; an area without a call in this list contributes no sections.
        Registry r;
        registerCollectionsSections(r);
        registerBooksSections(r);
        registerBookDetailsSections(r);
        registerEpubSections(r);
        registerAudioSections(r);
        registerPagesSections(r);
        registerTextSettingsSections(r);
        registerAssistantSections(r);
        registerLayoutsSections(r);
        registerPlansSections(r);
        registerResourcesSections(r);
        registerMarkersSections(r);
        registerContextsSections(r);
        return r;
    }();
    return registry;
}

std::shared_ptr<AppLibrary> RizezivorConfigWriter::getLibrary() const {
    // The cast also gives null when there is no app definition, so that case throws too, and
    // getConfig with it.
    auto library = std::dynamic_pointer_cast<AppLibrary>(getAppDefinition());
    if (!library) throw common::InvalidArgumentException("The app definition is not a library");
    return library;
}

Config& RizezivorConfigWriter::getConfig() const { return getLibrary()->getConfig(); }

String RizezivorConfigWriter::getTag(const RizezivorConfigTag& tag) const {
    // The short name needs both conditions; a tag without one keeps its full name even in the app
    // form.
    return isForApp() && tag.hasShortTag() ? tag.getShortTag() : tag.getTag();
}

// Text that is already encoded is encoded again, so apply this only once.
String RizezivorConfigWriter::encodeAmpForXml(const String& text) { return common::StringUtils::escapeAmpForXml(text); }

void RizezivorConfigWriter::writeAppSpecificConfigSection2() { getRegistry().writeStep(*this, SCRIPTURE_STEP); }

} // namespace rizezivor
