#pragma once

namespace app {

class QuizPaneViewController;

/// For the tests that drive the built program: while status lines are on, the quiz pane's page
/// reports where its answers, next button and code buttons are ("quiz" lines, window
/// coordinates), the answers' background colours and the explanation shown, once now and
/// again whenever the page changes. Nothing happens while status lines are off. Main thread only.
void reportQuizSpots(const QuizPaneViewController& pane);

}  // namespace app
