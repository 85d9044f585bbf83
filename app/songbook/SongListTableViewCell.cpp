#include "songbook/SongListTableViewCell.h"

#include "context/Vedodurod.h"

namespace app {

void SongListTableViewCell::setNumber(std::int32_t number) {
    mNumber = number;
    updateUI();
}

void SongListTableViewCell::updateUI() {
    songNumber.text = numberText;
    songTitle.text = title;
    songTitle.alignRight = cellRTL;
    updateCellFont();
    if (auto context = Vedodurod::sharedInstance(); context && context->getLibrary()) {
        const platform::Color background = context->getViewerBackgroundColor();
        backgroundColor = background;
        songTitle.textColor = context->getSongTitleTextColor();
        songTitle.backgroundColor = background;
        songNumber.textColor = context->getSongNumberTextColor();
        songNumber.backgroundColor = background;
    }
    songNumber.accessibilityIdentifier = numberText.toUtf8();
}

void SongListTableViewCell::updateCellFont() {
    if (!titleFont.isEmpty()) {
        if (auto font = platform::Font::make(titleFont, titleSize)) songTitle.font = font;
    }
    if (!numberFont.isEmpty()) {
        if (auto font = platform::Font::make(numberFont, numberSize)) songNumber.font = font;
    }
}

}  // namespace app
