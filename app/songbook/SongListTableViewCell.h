#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

/// One row of the song selector ("SongListCell"): the song's number (or the character it is
/// published under) and its title. Assigning the number refreshes the row, so it is assigned
/// last, after everything the refresh reads.
class SongListTableViewCell {
public:
    inline static const common::String reuseIdentifier{u"SongListCell"};

    common::String numberFont{u""};
    common::String titleFont{u""};
    int numberSize = 22;
    int titleSize = 20;
    common::String numberText{u""};
    bool cellRTL = false;
    common::String title{u""};

    /// The song number; every assignment runs updateUI.
    void setNumber(std::int32_t number);
    std::int32_t number() const { return mNumber; }

    /// What the row's two fields show.
    struct Field {
        common::String text{u""};
        std::optional<platform::Font> font;
        std::optional<platform::Color> textColor;
        std::optional<platform::Color> backgroundColor;
        bool alignRight = false;
        std::string accessibilityIdentifier;
    };
    Field songNumber;
    Field songTitle;
    std::optional<platform::Color> backgroundColor;
    std::string accessibilityIdentifier;

    /// The fields show the texts, the title aligned right in a right-to-left collection, in the
    /// row fonts and the song colours; the number field is identified by the text it shows.
    void updateUI();
    /// A font of the name at the size when one is installed; the field keeps its font otherwise.
    void updateCellFont();

private:
    std::int32_t mNumber = 0;
};

}  // namespace app
