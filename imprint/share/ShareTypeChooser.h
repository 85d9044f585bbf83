#pragma once

#include "imprint/config/IMRLocalization.h"
#include "imprint/share/IMRShareDelegate.h"

#include "common/text/String.h"

namespace imprint {

/// The share-type chooser's logic: two rows, a still picture and a video, with the sharing or
/// the saving texts, and the choice reported to the editor before the chooser closes. The
/// editor owns the chooser while it is shown; the chooser does not own the editor.
class ShareTypeChooser {
public:
    struct Row {
        const char16_t* icon;  ///< "ic_image" or "ic_video"
        common::String text;   ///< empty when the text is absent
    };
    static constexpr int kRows = 2;

    ShareTypeChooser(bool shareOperation, IMRShareDelegate* delegate) : mShareOperation(shareOperation), mDelegate(delegate) {}

    bool shareOperation() const { return mShareOperation; }
    Row row(int index, const IMRLocalization& locale) const;
    /// Reports the row's choice (row 0 a picture, any other a video); the caller then closes.
    void select(int index) const;

private:
    bool mShareOperation;
    IMRShareDelegate* mDelegate;
};

}  // namespace imprint
