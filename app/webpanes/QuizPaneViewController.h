#pragma once

#include "webpanes/BasePaneViewController.h"

namespace app {

/// The pane of a quiz book, made from the scene "QuizPaneVC" of "RizezivorPage"; the chapter
/// page sets only its collection. It shows nothing of its own yet: the quiz screens are not
/// built, and until they register its scene a quiz book shows as a page of text.
class QuizPaneViewController : public BasePaneViewController {
public:
    QuizPaneViewController();
};

}  // namespace app
