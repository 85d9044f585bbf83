#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One answer of a quiz question: a text, or a picture or sound with empty text, a right
/// flag fixed at creation, and an optional explanation (text and/or sound) shown once it is
/// chosen. Texts and file names are null until set.
class QuizAnswer {
public:
    QuizAnswer(const common::String& text, bool rightAnswer) : mText(text), mRightAnswer(rightAnswer) {}

    const common::String& getText() const noexcept { return mText; }
    bool hasText() const noexcept;
    bool isRightAnswer() const noexcept { return mRightAnswer; }

    const common::String& getAudioFilename() const noexcept { return mAudioFilename; }
    void setAudioFilename(const common::String& filename) { mAudioFilename = filename; }
    bool hasAudio() const noexcept;
    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    bool hasImage() const noexcept;

    const common::String& getExplanation() const noexcept { return mExplanation; }
    bool hasExplanation() const noexcept;
    /// An audio file name becomes the explanation sound, any other text the explanation text;
    /// the other value stays.
    void setExplanation(const common::String& text);
    const common::String& getExplanationAudioFilename() const noexcept { return mExplanationAudioFilename; }
    void setExplanationAudioFilename(const common::String& filename) { mExplanationAudioFilename = filename; }
    bool hasExplanationAudio() const noexcept;

private:
    common::String mText;
    bool mRightAnswer;
    common::String mAudioFilename;
    common::String mImageFilename;
    common::String mExplanation;
    common::String mExplanationAudioFilename;
};

} // namespace rizezivor
