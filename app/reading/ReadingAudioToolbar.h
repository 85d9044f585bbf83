#pragma once

#include <memory>

namespace app {

class Book;
class RizezivorViewController;

/// Which parts of the reading screen's audio toolbar show for the screen's state: the toolbar
/// itself, its position bar, play or pause, the timing buttons, repeat and More, and their
/// pictures for the play-button style, tinted from the colour theme. One per reading screen,
/// which it reads; main thread only.
class ReadingAudioToolbar {
public:
    explicit ReadingAudioToolbar(RizezivorViewController& screen);
    ReadingAudioToolbar(const ReadingAudioToolbar&) = delete;
    ReadingAudioToolbar& operator=(const ReadingAudioToolbar&) = delete;

    /// Refreshes the audio bar: the repeat button, the speed and the timer, and the play button
    /// (showPlay) or the pause button.
    void updateAudioToolBar(bool showPlay);
    /// The toolbar hides, or shows with the parts the selected book's audio asks for.
    void setToolbarHidden(bool hide);

private:
    /// The pictures of the audio toolbar for the play-button style, tinted from the colour theme
    /// (the theme itself is not loaded again).
    void setToolbarImages();
    void hideAudioToolbar(bool hide);
    void hideAudioPositionBar(bool hide);
    void hidePlay(bool hide);
    void hideTimingPosition(bool hide);
    void hideMoreButton(bool hide);
    /// The repeat button shows when the feature asks for it and the book is no storybook.
    void hideAudioRepeatButton(const std::shared_ptr<Book>& forBook);
    bool addAudioSpeedOption() const;
    bool addAudioTimeoutOption() const;

    RizezivorViewController& mScreen;
};

}  // namespace app
