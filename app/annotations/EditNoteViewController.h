#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"

#include <memory>

namespace rizezivor {
class Annotation;
class SelectedTextItems;
}  // namespace rizezivor

namespace app {

class EditNoteDelegate;

/// The note editor, for a new note or an existing one.
/// Its least form: the properties the reading screen sets; drawn as a plain titled page.
class EditNoteViewController : public CommonViewController {
public:
    EditNoteViewController();

    /// True for a new note (with noteText and selectedTextItems), false to edit `annotation`.
    bool newNote = false;
    common::String noteText{u""};
    std::shared_ptr<rizezivor::SelectedTextItems> selectedTextItems;
    std::shared_ptr<rizezivor::Annotation> annotation;
    /// Told when a note is created, edited or deleted.
    std::shared_ptr<EditNoteDelegate> editNoteDelegate;
};

}  // namespace app
