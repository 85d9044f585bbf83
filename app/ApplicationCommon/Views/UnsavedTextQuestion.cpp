/*
 * Holds the state of the question about unsaved text: request opens it, answer ends it, and one
 * pointer shared by all instances marks which question is open. The texts are fetched anew through
 * mTexts at each step.
 */
#include "ApplicationCommon/Views/UnsavedTextQuestion.h"

#include "ApplicationCommon/Views/UnsavedText.h"

namespace app {

const UnsavedTextQuestion*& UnsavedTextQuestion::shown() {
    static const UnsavedTextQuestion* question = nullptr;
    return question;
}

const char* const UnsavedTextQuestion::Heading = "Save the note before closing?";

void UnsavedTextQuestion::setAsking(bool asking) {
    mAsking = asking;
    if (asking) {
        shown() = this;
    } else if (shown() == this) {
        // Cleared by its holder alone, so that ending one question does not unmark another's.
        shown() = nullptr;
    }
    for (const auto& text : mTexts()) text->closeQuestionShown(asking);
}

UnsavedTextQuestion::Outcome UnsavedTextQuestion::request(Way way) {
    const auto texts = mTexts();
    if (way == Way::Ending) {
        for (const auto& text : texts) text->keepUnsavedText();
        if (mAsking) setAsking(false);
        return Outcome::Close;
    }
    if (texts.empty()) return Outcome::Close;
    if (mAsking || shown()) return Outcome::Stay;
    setAsking(true);
    return Outcome::Ask;
}

UnsavedTextQuestion::Outcome UnsavedTextQuestion::answer(Answer answer) {
    if (!mAsking) return Outcome::Stay;
    // Asked again: a key may have saved or left the text while the question was shown.
    const auto texts = mTexts();
    // Ended before the texts are acted on, because a screen does not leave while it believes the
    // question is shown.
    setAsking(false);
    switch (answer) {
        case Answer::Cancel: return Outcome::Stay;
        case Answer::Discard:
            for (const auto& text : texts) text->discardUnsavedText();
            return Outcome::Close;
        case Answer::Save:
            for (const auto& text : texts) {
                // Stops at the first failure: if the second of three texts fails, the first is
                // already saved and the third is not tried.
                if (!text->saveUnsavedText()) return Outcome::Stay;
            }
            return Outcome::Close;
    }
    return Outcome::Stay;
}

}  // namespace app
