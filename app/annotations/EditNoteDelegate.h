#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class SelectedTextItems;
}

namespace app {

/// The note editor's callbacks: a note was created, edited or deleted. Implemented by the
/// reading screen and by the annotation list; the editor holds its delegate strongly (it is a
/// short-lived screen). Main thread only.
class EditNoteDelegate {
public:
    virtual ~EditNoteDelegate() = default;

    /// Stores a new note for the selected verses; false when it was not stored.
    virtual bool noteCreated(const common::String& noteText,
                             const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) = 0;
    virtual void editNoteCompleted() = 0;
    virtual void deleteNoteCompleted() = 0;
};

}  // namespace app
