#pragma once

namespace app {

class QuizPaneViewController;

/// For the tests that drive the built program: while status lines are on, the quiz pane's page
/// reports where its answers, next button and code buttons are ("quiz" lines, window
/// coordinates), the answers' background colours, the explanation shown, the control that has
/// the keyboard ("focused") and the answers checked, once now and again whenever the page
/// changes or the keyboard moves. Nothing happens while status lines are off. Main thread only.
void reportQuizSpots(const QuizPaneViewController& pane);

}  // namespace app
