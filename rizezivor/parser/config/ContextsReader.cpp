#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/ai/AIProvider.h"
#include "common/appdef/Metadata.h"
#include "common/config/Changes.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/resources/ResourceCollections.h"

#include <vector>

namespace rizezivor {

using common::String;
using common::XmlAttributes;
using Tag = RizezivorConfigTag;

namespace {

// Actions on "footer", "name" and "title" that must come before the other areas' actions on
// the same names (book footers, book and station names, plan titles): inside an assistant the
// footer is the assistant's, and inside a task its name and title are the task's. Registered
// first, so that their end actions are tried first.
void startAssistantFooter(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.startAssistantFooter(attributes);
}

bool endAssistantFooter(RizezivorConfigHandler& handler, const String&) { return handler.endAssistantFooter(); }

void startTaskName(RizezivorConfigHandler& handler, const XmlAttributes&) { handler.startAssistantTaskText(false); }

bool endTaskName(RizezivorConfigHandler& handler, const String&) { return handler.endAssistantTaskText(); }

// A plan's title is the plan's even inside a task (startAssistantTaskText checks for it).
void startTaskTitle(RizezivorConfigHandler& handler, const XmlAttributes&) { handler.startAssistantTaskText(true); }

bool endTaskTitle(RizezivorConfigHandler& handler, const String& text) {
    if (!handler.getCurrentPlan() && handler.endAssistantTaskText()) return true;
    return handler.endResourceCollectionTitle(text);
}

} // namespace

void RizezivorConfigHandler::startFeature(const String& name, const String& value) {
    common::ConfigHandler::startFeature(name, value);
    if (common::StringUtils::isBlank(name)) return;
    const String& type = getFeaturesType();
    common::Features* features = nullptr;
    if (type == u"main") {
        // The common step has filed it in this same configuration.
        return;
    } else if (type == u"bc" && mCurrentBookCollection) {
        features = &mCurrentBookCollection->getFeatures();
    } else if (type == u"epub") {
        features = &mConfig->getEpubFeatures();
    } else if (type == u"layout" && mCurrentLayout) {
        features = &mCurrentLayout->getFeatures();
    } else if (type == u"plans") {
        features = &mLibrary->getPlans().getFeatures();
    } else if (type == u"resource" && mCurrentResourceCollection) {
        features = &mCurrentResourceCollection->getFeatures();
    } else if (type == u"resources") {
        features = &mLibrary->getResourceCollections().getFeatures();
    } else if (type == u"youversion") {
        features = &mLibrary->getYouVersionConfig().getFeatures();
    } else if (type == u"assistant") {
        features = &mLibrary->getAssistant().getFeatures();
    } else if (type == u"ai-provider" && mCurrentAIProvider) {
        features = &mCurrentAIProvider->getFeatures();
    } else if (mCurrentBook) {
        features = mCurrentBook->isQuizBook() && type == u"quiz" ? &mCurrentBook->getQuiz().getFeatures()
                                                                 : &mCurrentBook->getFeatures();
    }
    if (features) features->addOrModify(name, value);
}

common::TranslationMappings* RizezivorConfigHandler::startTranslationMappings(const String& language) {
    if (mCurrentAssistant) return &mCurrentAssistant->getChatTranslationMappings();
    return common::ConfigHandler::startTranslationMappings(language);
}

common::Changes* RizezivorConfigHandler::getChanges(const String& type) {
    common::Changes* changes = common::ConfigHandler::getChanges(type);
    if (mCurrentBook) return &mCurrentBook->getChanges();
    if (mCurrentBookCollection) return &mCurrentBookCollection->getChanges();
    if (type == u"sync") return &mConfig->getSyncChanges();
    return changes;
}

std::shared_ptr<common::Style> RizezivorConfigHandler::getOrAddStyle(const String& name, common::Styles* styles) {
    StylesInfo* info = mCurrentBook ? &mCurrentBook->getStylesInfo()
                       : mCurrentBookCollection ? &mCurrentBookCollection->getStylesInfo()
                                                : nullptr;
    if (info) {
        auto style = common::ConfigHandler::getOrAddStyle(name, &info->getStyles());
        info->setUseDefaults(false);
        return style;
    }
    if (mCurrentResourceCollection) {
        return common::ConfigHandler::getOrAddStyle(name, &mCurrentResourceCollection->getStyles());
    }
    return common::ConfigHandler::getOrAddStyle(name, styles);
}

common::ColorDefs* RizezivorConfigHandler::getColorDefs(const String& type) {
    if (type == u"books") return &mConfig->getBookColorDefs();
    return common::ConfigHandler::getColorDefs(type);
}

common::Metadata* RizezivorConfigHandler::getCurrentMetadata() {
    if (mCurrentBook) return &mCurrentBook->getMetadata();
    if (mCurrentBookCollection) return &mCurrentBookCollection->getMetadata();
    return nullptr;
}

std::shared_ptr<common::WritingSystem> RizezivorConfigHandler::addOrGetWritingSystem(
    const String& code, const common::WritingSystemTypes& types) {
    if (!mCurrentBookCollection) return common::ConfigHandler::addOrGetWritingSystem(code, types);
    const auto& writingSystem = mCurrentBookCollection->getWritingSystemPtr();
    writingSystem->setCode(code);
    return writingSystem;
}

void registerSharedTextElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::FOOTER, startAssistantFooter)
        .onEnd(Tag::FOOTER, endAssistantFooter)
        .onStart(Tag::NAME, startTaskName)
        .onEnd(Tag::NAME, endTaskName)
        .onStart(Tag::TITLE, startTaskTitle)
        .onEnd(Tag::TITLE, endTaskTitle);
}

} // namespace rizezivor
