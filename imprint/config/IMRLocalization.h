/*
 * Carries the editor's texts as a value that is fixed by its constructor and read through const
 * references. Presence and content are separate: a reader can tell an absent text from an empty
 * one and choose its own fallback.
 */
#pragma once

#include "common/text/String.h"

#include <optional>

namespace imprint {

/// The editor's button and title texts; each may be absent.
class IMRLocalization {
public:
    using Text = std::optional<common::String>;

    /// Every text absent.
    IMRLocalization() = default;
    IMRLocalization(common::String cancel, common::String ok, common::String share, common::String done,
                    common::String shareImage, common::String shareVideo, common::String saveImage,
                    common::String saveVideo, common::String editText);
    /// The four buttons; the other five texts present and empty.
    IMRLocalization(common::String cancel, common::String ok, common::String share, common::String done);

    static IMRLocalization us_en();
    static IMRLocalization lorem();

    // The reference points into this object, so it must not outlive it or a temporary returned by
    // us_en().
    const Text& cancel() const { return mCancel; }
    const Text& ok() const { return mOk; }
    const Text& share() const { return mShare; }
    const Text& done() const { return mDone; }
    const Text& shareImage() const { return mShareImage; }
    const Text& shareVideo() const { return mShareVideo; }
    const Text& saveImage() const { return mSaveImage; }
    const Text& saveVideo() const { return mSaveVideo; }
    const Text& editText() const { return mEditText; }

    // Compares all nine members; an absent text and an empty one are unequal.
    friend bool operator==(const IMRLocalization&, const IMRLocalization&) = default;

private:
    Text mCancel, mOk, mShare, mDone, mShareImage, mShareVideo, mSaveImage, mSaveVideo, mEditText;
};

}  // namespace imprint
