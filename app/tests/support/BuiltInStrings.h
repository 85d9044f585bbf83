#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/config/TranslationMappings.h"
#include "common/lang/Create.h"
#include "common/utils/StringManager.h"
#include "rizezivor/config/Config.h"

#include <memory>
#include <utility>

namespace testsupport {

/// The built-in English interface texts of the scripture edition in the shared string manager,
/// as a loaded publication has them, while it lives; then the texts installed before. A text
/// set with `translate` stands in for its built-in one, as a publication's translation does.
class BuiltInStrings {
public:
    BuiltInStrings() : mPrevious(common::StringManager::INSTANCE.getMappings()) {
        auto config = common::create<rizezivor::Config>(common::TomewrightProgram::QELMO);
        mMappings = std::make_shared<common::TranslationMappings>();
        mMappings->copyFrom(&config->getTranslationMappings());
        mMappings->setLanguage(u"en");
        common::StringManager::INSTANCE.setMappings(mMappings);
    }
    ~BuiltInStrings() { common::StringManager::INSTANCE.setMappings(std::move(mPrevious)); }
    BuiltInStrings(const BuiltInStrings&) = delete;
    BuiltInStrings& operator=(const BuiltInStrings&) = delete;

    void translate(const common::String& id, const common::String& text) {
        mMappings->addOrModifyTranslation(u"en", id, text);
    }

private:
    std::shared_ptr<common::TranslationMappings> mPrevious;
    std::shared_ptr<common::TranslationMappings> mMappings;
};

}  // namespace testsupport
