#pragma once

#include "common/tests/writer/engine/EngineTestBase.h"

#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"

#include <memory>

namespace common::testing {

/// Base of the engine tests of page writers: installs an empty English table of interface
/// strings for each test, so that every caption, title and entry shows as its own id.
class WriterEngineTestBase : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        auto table = std::make_shared<TranslationMappings>();
        table->setLanguage(u"en");
        StringManager::INSTANCE.setMappings(table);
    }
    void TearDown() override { StringManager::INSTANCE.setMappings(nullptr); }
};

} // namespace common::testing
