#include "annotations/EditNoteViewController.h"

namespace app {

EditNoteViewController::EditNoteViewController() { navigationItem().title = u"Note"; }

}  // namespace app
