#include "webpanes/QuizPaneViewController.h"

namespace app {

QuizPaneViewController::QuizPaneViewController() { mClassName = "QuizPaneViewController"; }

}  // namespace app
