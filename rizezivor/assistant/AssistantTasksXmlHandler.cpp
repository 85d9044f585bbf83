#include "rizezivor/assistant/AssistantTasksXmlHandler.h"

#include "common/config/Translations.h"
#include "common/xml/XmlAttributes.h"
#include "rizezivor/assistant/AssistantTasks.h"

namespace rizezivor {

using common::String;

void AssistantTasksXmlHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag == u"task") {
        if (!mTasks) return;
        mCurrentTask = mTasks->add();
        const String enabled = attributes.getValue(String(u"enabled"));
        mCurrentTask->setEnabled(!enabled.isNull() && enabled.equalsIgnoreCase(String(u"true")));
    } else if (tag == u"name" || tag == u"title") {
        if (mCurrentTask) mCurrentTranslations = tag == u"name" ? &mCurrentTask->getName() : &mCurrentTask->getTitle();
    } else if (tag == u"translation") {
        mCurrentLang = attributes.getValue(String(u"lang"));
    }
}

void AssistantTasksXmlHandler::onEndElement(const String& tag, const String& text) {
    if (tag == u"task") {
        mCurrentTask.reset();
        mCurrentTranslations = nullptr;
    } else if (tag == u"name" || tag == u"title") {
        mCurrentTranslations = nullptr;
    } else if (tag == u"translation") {
        // A translation without a language is skipped: it would name no entry.
        if (mCurrentTranslations && !mCurrentLang.isNull()) mCurrentTranslations->addOrModify(mCurrentLang, text);
        mCurrentLang = String();
    } else if (tag == u"prompt") {
        if (mCurrentTask) mCurrentTask->setPrompt(text);
    }
}

} // namespace rizezivor
