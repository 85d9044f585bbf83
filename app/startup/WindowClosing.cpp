#include "startup/WindowClosing.h"

#include "ApplicationCommon/Views/UnsavedText.h"
#include "platform/ui/Screen.h"

namespace app {

const char* const WindowClosing::QuestionHeading = "Save the note before closing?";

std::vector<std::shared_ptr<UnsavedText>> WindowClosing::unsaved() const { return unsavedTextUnder(mRoot ? mRoot() : nullptr); }

void WindowClosing::setAsking(bool asking) {
    mAsking = asking;
    for (const auto& text : unsaved()) text->closeQuestionShown(asking);
}

WindowClosing::Outcome WindowClosing::request(Way way) {
    const auto texts = unsaved();
    if (way == Way::Ending) {
        for (const auto& text : texts) text->keepUnsavedText();
        if (mAsking) setAsking(false);
        return Outcome::Close;
    }
    if (texts.empty()) return Outcome::Close;
    if (mAsking) return Outcome::Stay;
    setAsking(true);
    return Outcome::Ask;
}

WindowClosing::Outcome WindowClosing::answer(Answer answer) {
    if (!mAsking) return Outcome::Stay;
    // Asked again: a key may have saved or left the text while the question was shown.
    const auto texts = unsaved();
    setAsking(false);
    switch (answer) {
        case Answer::Cancel: return Outcome::Stay;
        case Answer::Discard:
            for (const auto& text : texts) text->discardUnsavedText();
            return Outcome::Close;
        case Answer::Save:
            for (const auto& text : texts) {
                if (!text->saveUnsavedText()) return Outcome::Stay;
            }
            return Outcome::Close;
    }
    return Outcome::Stay;
}

}  // namespace app
