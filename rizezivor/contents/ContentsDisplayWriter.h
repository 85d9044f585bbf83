#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class ContentsScreen;

/// Writer of the page of one contents screen (the app's home menu). It holds the library and
/// the callback through which it tests whether an image file exists in the assets.
class ContentsDisplayWriter : public common::BaseWriter {
public:
    /// Tells the writer whether a file exists; the path is relative to the assets folder.
    class ContentsDisplayCallback {
    public:
        virtual ~ContentsDisplayCallback() = default;
        virtual bool fileExists(const common::String& path) = 0;
    };

    /// Gives the writer the verse-of-the-day picture of the app: its data URI (a blank answer
    /// leaves the item out of the page), the verse's reference text and the share icon's colour.
    /// Asked on the thread that writes the page.
    class VerseOfTheDayDisplayCallback {
    public:
        virtual ~VerseOfTheDayDisplayCallback() = default;
        virtual common::String getImageDataUri() = 0;
        virtual common::String getReferenceText() = 0;
        virtual common::String getShareIconColor() = 0;
    };

    ContentsDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType);

    void setCallback(std::shared_ptr<ContentsDisplayCallback> callback) { mCallback = std::move(callback); }
    const std::shared_ptr<ContentsDisplayCallback>& getCallback() const noexcept { return mCallback; }
    AppLibrary& getLibrary() const noexcept { return *mLibrary; }
    void setVerseOfTheDayDisplayCallback(std::shared_ptr<VerseOfTheDayDisplayCallback> callback) {
        mVerseOfTheDayCallback = std::move(callback);
    }
    const std::shared_ptr<VerseOfTheDayDisplayCallback>& getVerseOfTheDayDisplayCallback() const noexcept {
        return mVerseOfTheDayCallback;
    }

    /// The complete page of a screen: one block per display position (the positions of
    /// ContentsScreen::getItemFromIndex), each leading to its "I-n" code, and the verse-of-the-day
    /// card with the callback's picture and reference text (each left out when the callback
    /// gives none) and its share ("S-") and edit ("E-") buttons. Texts from the data are escaped.
    common::String getHtmlForContentsScreen(const ContentsScreen& screen) const;

private:
    common::String getVerseOfTheDayCard(int position) const;

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<ContentsDisplayCallback> mCallback;
    std::shared_ptr<VerseOfTheDayDisplayCallback> mVerseOfTheDayCallback;
};

}  // namespace rizezivor
