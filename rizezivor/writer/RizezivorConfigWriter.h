#pragma once

#include "common/writer/ConfigSectionRegistry.h"
#include "common/writer/ConfigWriter.h"
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Config;

/// Writer of the app definition of a scripture or reading app: the common document with the
/// scripture sections in the second app-specific hook. The scripture areas register their
/// sections in this layer's own registry (positions step * 100 + rank; all of them belong to
/// step 24, so the rank gives their order). The app definition must be an AppLibrary.
class RizezivorConfigWriter : public common::ConfigWriter {
public:
    using Registry = common::ConfigSectionRegistry<RizezivorConfigWriter>;
    /// The step of the document that the scripture sections fill.
    static constexpr int SCRIPTURE_STEP = 24;

    RizezivorConfigWriter(const std::shared_ptr<AppLibrary>& library, const common::String& programVersion,
                          const std::shared_ptr<common::ConfigWriterCallback>& callback);
    ~RizezivorConfigWriter() override;

    /// The app definition as a library; a type error when it is of another class.
    std::shared_ptr<AppLibrary> getLibrary() const;
    Config& getConfig() const;

    using common::ConfigWriter::getTag;
    /// The short form in the app form when the tag has one, else the full name.
    common::String getTag(const RizezivorConfigTag& tag) const;

    /// Only the ampersand steps of encodeForXml: "&amp;" back to "&", then "&" to "&amp;".
    static common::String encodeAmpForXml(const common::String& text);

    static const Registry& getRegistry();

protected:
    void writeAppSpecificConfigSection1() override {}
    void writeAppSpecificConfigSection2() override;
};

} // namespace rizezivor
