/*
 * Turns the code at the end of a tapped address into a result whose type tells the caller how to
 * treat its text. shouldOverrideUrlLoading picks the branch by prefix and leaves the larger
 * families to the decide methods. Most numbered codes are positions in the links collected for the
 * page, and popupLinks is handed on to the steps that write a popup. Codes that carry text have it
 * decoded by restAfter, while a code matching no prefix ends in notUnderstood.
 */
#include "ios/PopupHandler.h"

#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/PopupLinkType.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

namespace ios {

using common::String;
using Type = PopupLinkType;

namespace {

// Both texts are empty, unlike a refused audio name, which still carries its type.
PopupHandlerResult notUnderstood() { return PopupHandlerResult(String(u""), String(u"")); }

/// The number after a code's prefix when it is a non-negative 32-bit decimal.
std::optional<std::int32_t> numberAfter(const String& code, std::u16string_view prefix) {
    // The prefix must not be longer than the code, or substr throws; callers test startsWith
    // first. The digits are read without percent-decoding, so "F-%33" is not a number here.
    return PopupHandler::readIndex(code.view().substr(prefix.size()));
}

}  // namespace

PopupHandlerResult PopupHandler::shouldOverrideUrlLoading(const String& address, rizezivor::Links& pageLinks,
                                                          rizezivor::Links& popupLinks, bool showLaunchIcon) {
    // Letter case matters from here on: "r-" is a resource link and "R-" a reference. "VIDEO-1"
    // does not match the "V-" test, because its second character is "I".
    const String code = getCode(address);
    if (code.startsWith(u"A-")) return decideAudioCode(code);
    if (code.startsWith(u"F-") || code.startsWith(u"E-")) return decideNoteCode(code, pageLinks, popupLinks);
    if (code.startsWith(u"L-")) return decideReferenceCode(code, pageLinks, popupLinks, showLaunchIcon);
    if (code.startsWith(u"r-")) return PopupHandlerResult(restAfter(code, u"r-"), Type::RESOURCE_LINK.getText());
    if (code.startsWith(u"R-")) return decideReferenceCode(code, pageLinks, popupLinks, showLaunchIcon);
    if (code.startsWith(u"X-")) return decideNoteCode(code, pageLinks, popupLinks);
    if (code.startsWith(u"G-")) return decideGlossaryCode(code, popupLinks);
    if (code.startsWith(u"I-")) {
        auto index = numberAfter(code, u"I-");
        if (!index) return notUnderstood();
        return PopupHandlerResult(onImageLinkPressed(*index, pageLinks), Type::ILLUSTRATION.getText());
    }
    if (code.startsWith(u"V-")) return PopupHandlerResult(restAfter(code, u"V-"), Type::VERSE_LINK.getText());
    if (code.startsWith(u"N-")) {
        auto index = numberAfter(code, u"N-");
        auto& annotations = pageLinks.getAnnotations();
        // readIndex has already ruled out negative numbers, so only the upper end needs a test:
        // with two annotations, "N-0" and "N-1" pass and "N-2" does not.
        if (!index || *index >= annotations.size()) return notUnderstood();
        auto annotation = annotations.get(*index);
        if (!annotation) return notUnderstood();
        rizezivor::AnnotationsDisplayWriter writer(mLibrary);
        // The annotation travels with its HTML, so the receiver need not look it up again.
        return PopupHandlerResult(writer.getHtmlForNote(*annotation), Type::NOTE_ANNOTATION.getText(), annotation);
    }
    if (code.startsWith(u"VIDEO-")) {
        auto index = numberAfter(code, u"VIDEO-");
        if (!index) return notUnderstood();
        // The whole result comes from the video step, which also picks the type.
        return onVideoLinkPressed(*index, pageLinks);
    }
    if (code.startsWith(u"Q-")) return decideQuizCode(code);
    return notUnderstood();
}

PopupHandlerResult PopupHandler::decideAudioCode(const String& code) {
    const String rest = restAfter(code, u"A-");
    // Numbers are tested before file names: "A-12" gives "12" as an edit, while "A-intro.mp3"
    // gives an audio clip. A clip named by a number alone would be taken for an edit.
    if (common::StringUtils::isPositiveInteger(rest)) return PopupHandlerResult(rest, Type::EDIT.getText());
    // The name goes to the audio player, which joins it to a folder.
    if (!rest.isEmpty() && !isPlainFileName(rest)) {
        KAV_LOG_WARNING(u"audio file name refused: " + rest);
        return PopupHandlerResult(String(u""), Type::AUDIOCLIP.getText());
    }
    return PopupHandlerResult(rest, Type::AUDIOCLIP.getText());
}

PopupHandlerResult PopupHandler::decideNoteCode(const String& code, rizezivor::Links& pageLinks,
                                                rizezivor::Links& popupLinks) {
    // "F-" serves for "E-" and "X-" as well, since numberAfter uses only the prefix's length.
    auto index = numberAfter(code, u"F-");
    if (!index) return notUnderstood();
    switch (code[0]) {
    case u'F':
        return PopupHandlerResult(onFootnoteLinkPressed(*index, pageLinks, popupLinks), Type::FOOTNOTE.getText());
    case u'E':
        return PopupHandlerResult(onExtendedFootnoteLinkPressed(*index, pageLinks, popupLinks),
                                  Type::EXTENDED.getText());
    // Only "F-", "E-" and "X-" codes are sent here, so this case is the cross-reference.
    default:
        return PopupHandlerResult(onCrossRefLinkPressed(*index, pageLinks, popupLinks), Type::CROSS_REF.getText());
    }
}

PopupHandlerResult PopupHandler::decideReferenceCode(const String& code, rizezivor::Links& pageLinks,
                                                     rizezivor::Links& popupLinks, bool showLaunchIcon) {
    // "R-" stands for "L-" too, as both are two characters long. An unreadable number and a null
    // reference end the same way.
    auto index = numberAfter(code, u"R-");
    auto reference = index ? pageLinks.getRizezivorReference(*index) : nullptr;
    if (!reference) return notUnderstood();
    // An "R-" code writes no popup: it returns a fixed text with the reference itself. An "L-"
    // code returns the reference together with the popup's HTML.
    if (code[0] == u'R') return PopupHandlerResult(String(u"reference"), reference, Type::REFERENCE.getText());
    return PopupHandlerResult(onRizezivorReferenceLinkPressed(*reference, popupLinks, showLaunchIcon), reference,
                              Type::LINK_REF.getText());
}

// "G-2-15" means entry 15 of the collection at position 2, and "G-7" gives 7 for both. The result
// has the glossary type even when no entry is found and the text is empty.
PopupHandlerResult PopupHandler::decideGlossaryCode(const String& code, rizezivor::Links& popupLinks) {
    // "G-" collection position "-" entry index; a code with one number names both.
    const std::int32_t collectionIndex = common::StringUtils::getFirstDigitsAsInt(code);
    const std::int32_t entryIndex = common::StringUtils::getLastDigitsAsInt(code);
    return PopupHandlerResult(onGlossaryLinkPressed(entryIndex, collectionIndex, popupLinks),
                              Type::GLOSSARY.getText());
}

PopupHandlerResult PopupHandler::decideQuizCode(const String& code) {
    if (code.startsWith(u"Q-ANSWER-")) {
        // The answer is passed on as text and not checked as a number: "Q-ANSWER-2" gives "2".
        return PopupHandlerResult(restAfter(code, u"Q-ANSWER-"), Type::QUIZ_ANSWER.getText());
    }
    if (code.startsWith(u"Q-TRY-AGAIN")) {
        // Codes without a value of their own repeat the type as the text. Only the start is
        // compared, so characters after the prefix change nothing.
        return PopupHandlerResult(Type::QUIZ_TRY_AGAIN.getText(), Type::QUIZ_TRY_AGAIN.getText());
    }
    if (code.startsWith(u"Q-CONTENTS")) {
        return PopupHandlerResult(Type::QUIZ_CONTENTS.getText(), Type::QUIZ_CONTENTS.getText());
    }
    // This test must stay above the one for "Q-NEXT", which "Q-NEXT-QUIZ" also starts with; in the
    // other order it would lead to the next question.
    if (code.startsWith(u"Q-NEXT-QUIZ")) {
        return PopupHandlerResult(Type::QUIZ_NEXT_QUIZ.getText(), Type::QUIZ_NEXT_QUIZ.getText());
    }
    if (code.startsWith(u"Q-NEXT")) {
        return PopupHandlerResult(Type::QUIZ_NEXT_QUESTION.getText(), Type::QUIZ_NEXT_QUESTION.getText());
    }
    if (code.startsWith(u"Q-UNLOCK-")) {
        return PopupHandlerResult(restAfter(code, u"Q-UNLOCK-"), Type::QUIZ_UNLOCK.getText());
    }
    return notUnderstood();
}

}  // namespace ios
