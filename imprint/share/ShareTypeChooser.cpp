#include "imprint/share/ShareTypeChooser.h"

namespace imprint {

ShareTypeChooser::Row ShareTypeChooser::row(int index, const IMRLocalization& locale) const {
    const bool picture = index == 0;
    const auto& text = picture ? (mShareOperation ? locale.shareImage() : locale.saveImage())
                               : (mShareOperation ? locale.shareVideo() : locale.saveVideo());
    return {picture ? u"ic_image" : u"ic_video", text.value_or(u"")};
}

void ShareTypeChooser::select(int index) const {
    if (!mDelegate) return;
    const IMRShareOutputType type = index == 0 ? IMRShareOutputType::image : IMRShareOutputType::video;
    if (mShareOperation) {
        mDelegate->share(type);
    } else {
        mDelegate->save(type);
    }
}

}  // namespace imprint
