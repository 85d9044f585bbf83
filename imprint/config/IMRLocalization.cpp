/*
 * Fills the nine optional texts through one full constructor, to which the short constructor and
 * both ready-made sets lead.
 */
#include "imprint/config/IMRLocalization.h"

namespace imprint {

IMRLocalization::IMRLocalization(common::String cancel, common::String ok, common::String share, common::String done,
                                 common::String shareImage, common::String shareVideo, common::String saveImage,
                                 common::String saveVideo, common::String editText)
    : mCancel(std::move(cancel)), mOk(std::move(ok)), mShare(std::move(share)), mDone(std::move(done)),
      mShareImage(std::move(shareImage)), mShareVideo(std::move(shareVideo)), mSaveImage(std::move(saveImage)),
      mSaveVideo(std::move(saveVideo)), mEditText(std::move(editText)) {}

// The empty strings count as present, so a caller's value_or fallback does not replace them; only
// a default-constructed object triggers those fallbacks.
IMRLocalization::IMRLocalization(common::String cancel, common::String ok, common::String share, common::String done)
    : IMRLocalization(std::move(cancel), std::move(ok), std::move(share), std::move(done), u"", u"", u"", u"", u"") {}

IMRLocalization IMRLocalization::us_en() {
    return IMRLocalization(u"Cancel", u"OK", u"Share", u"Done", u"Share Image", u"Share Video", u"Save Image",
                           u"Save Video", u"Edit Text");
}

// All nine texts differ from each other and from those of us_en(), so a label that ignores the
// locale shows up at once.
IMRLocalization IMRLocalization::lorem() {
    return IMRLocalization(u"Lorem", u"KO", u"Sit", u"Pol", u"Ipsum wen", u"Ipsum unem", u"Porce wen",
                           u"Porce unem", u"Gypt wurse");
}

}  // namespace imprint
