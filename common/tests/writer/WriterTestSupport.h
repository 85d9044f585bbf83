/*
 * Gives page-writer tests direct access to operations that the base keeps for its subclasses,
 * along with helpers that prepare the app side and examine the output. The writer class adds no
 * behaviour: its using-declarations only widen access, so a test exercises the base's own code.
 * The helpers are inline, so several test sources can include this header without clashing
 * definitions.
 */
#pragma once

#include "common/appdef/AppConfig.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/writer/BaseWriter.h"

#include <memory>

namespace common::test {

/// A page writer that opens the base's writer-only operations to the tests.
class TestWriter : public BaseWriter {
public:
    using BaseWriter::BaseWriter;

    using BaseWriter::addDarkenColorForHoverFunction;
    using BaseWriter::addLine;
    using BaseWriter::addMetaCharsetUtf8;
    using BaseWriter::addMetaTurnOffZoom;
    using BaseWriter::addSpan;
    using BaseWriter::adjustFontSize;
    using BaseWriter::containsMarkdownLinks;
    using BaseWriter::createPattern;
    using BaseWriter::div;
    using BaseWriter::divText;
    using BaseWriter::endBody;
    using BaseWriter::endDiv;
    using BaseWriter::endHead;
    using BaseWriter::endHtml;
    using BaseWriter::endJavaScript;
    using BaseWriter::endStyle;
    using BaseWriter::formatDateAndTime;
    using BaseWriter::getAppString;
    using BaseWriter::getFeatureValue;
    using BaseWriter::getFullVideoThumbnailFilename;
    using BaseWriter::getHtml;
    using BaseWriter::getHtmlLanguageCode;
    using BaseWriter::getIllustrationFullPathAndFilename;
    using BaseWriter::getIllustrationsFolderName;
    using BaseWriter::getMarkdownLinkPattern;
    using BaseWriter::getModifiedFontSize;
    using BaseWriter::getPlayImageFilename;
    using BaseWriter::hasFeature;
    using BaseWriter::isIncludeStylesInHead;
    using BaseWriter::processMarkdownLinks;
    using BaseWriter::processMarkdownLinksInPlainText;
    using BaseWriter::removeMarkdownLinks;
    using BaseWriter::setHtmlLanguageCode;
    using BaseWriter::span;
    using BaseWriter::spanText;
    using BaseWriter::startBody;
    using BaseWriter::startDiv;
    using BaseWriter::startHead;
    using BaseWriter::startHtml;
    using BaseWriter::startJavaScript;
    using BaseWriter::startStyle;
    using BaseWriter::writeVideo;

    // Both accessors return references to fields of the base, so a result must not be kept beyond
    // the life of the writer.
    const String& nbsp() const { return mNbsp; }
    const String& previousDivStyle() const { return mPreviousDivStyle; }
};

/// An app definition for page tests: a configuration with no fonts, styles or themes
/// until a test adds them.
inline std::shared_ptr<TestAppDefinition> makeAppDefinition() {
    // Each call builds a new object, so what one test adds to its configuration cannot reach
    // another.
    return std::make_shared<TestAppDefinition>();
}

/// Makes `code` the current interface language of the app, right-to-left when asked.
inline void setInterfaceLanguage(AppConfig& config, const String& code, bool rtl) {
    // The language is added and given its direction before the mappings switch to its code, so the
    // current language never lacks its entry.
    auto language = config.addInterfaceLanguage(code);
    language->setTextDirection(rtl ? TextDirection::RIGHT_TO_LEFT : TextDirection::LEFT_TO_RIGHT);
    config.getTranslationMappings().setLanguage(code);
}

/// Counts the non-overlapping occurrences of a text.
inline int countOf(const String& text, std::u16string_view part) {
    // The search resumes after the whole match, so "aa" is counted twice in "aaaa" (at 0 and 2),
    // not three times. The part must hold at least one character, as its length is the step.
    int count = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + static_cast<int>(part.size()))) ++count;
    return count;
}

} // namespace common::test
