#include "common/ai/BaseAIManager.h"

#include "common/ai/AnswerFormatter.h"

namespace common {

BaseAIManager::BaseAIManager(std::shared_ptr<AIProvider> provider) : mProvider(std::move(provider)) {}

String BaseAIManager::getTextModel() const { return mProvider ? mProvider->getModel() : String(); }

String BaseAIManager::getJavaScriptToRunInViewer(const String& piece) {
    if (piece == AnswerFormatter::DONE) return String(u"showFooter();");
    mResponseState.appendMarkdown(piece);
    const String html = AnswerFormatter::formatMarkdownAsHtml(mResponseState.getMarkdown());
    return String(u"setResponseHtml(\"") + AnswerFormatter::encodeForJavaScript(html) + u"\");";
}

void BaseAIManager::sendMessages(const Messages& /*messages*/, ResponseListener& /*listener*/,
                                 float /*temperature*/) {}

void BaseAIManager::processAsynchronousResponse(std::istream& /*input*/, ResponseListener& /*listener*/) {}

} // namespace common
