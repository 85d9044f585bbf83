#pragma once

#include "common/appdef/AppConfig.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/Changes.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/config/LayoutMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

class AudioRepeatMode;
class Book;
class BookCollection;
class ChapterNumberPosition;
class LayoutsConfig;
class Markers;
class TabTypes;

/// The configuration of one scripture or reading app. Make it with
/// common::create<Config>(program): the constructor only stores the edition, and the first
/// initConfig runs from init() once the whole object exists.
///
/// Filled in layers, later layers winning: initConfig installs the built-in defaults (layouts,
/// USFM markers, default features, styles, colours, EPUB features, English strings); the app
/// definition reader then replaces them with the file's values; last, the start-up code calls
/// initFontSize. The default features come lazily: every request through getFeatures that
/// finds the list empty adds the edition's defaults first.
///
/// Like its base, not synchronised: filled on one thread, then read on the app's main thread.
/// initConfig (and so clear) replaces every member object, so references taken before it are
/// not valid after it.
class Config final : public common::AppConfig {
public:
    static constexpr std::int32_t MIN_FONT_SIZE = 10;
    static constexpr std::int32_t MAX_FONT_SIZE = 60;
    /// Trait: the app has more than one book.
    static const common::String TRAIT_MULTIPLE_BOOKS;
    /// Trait: a book of the app has verse numbers.
    static const common::String TRAIT_VERSE_NUMBERS;
    /// Run-time value key prefix: the current book tab index of a pane is kept under this text
    /// followed by the pane number in decimal.
    static const common::String RUNTIME_TAB_INDEX;
    /// Run-time value key holding the text of the audio repeat mode.
    static const common::String RUNTIME_REPEAT_MODE;
    static const common::String RUNTIME_REPEAT_SELECTION_WAITING;

    explicit Config(const std::optional<common::TomewrightProgram>& program);
    ~Config() override;

    // ---- Construction and edition ----

    /// Sets the edition; an existing empty feature list receives the new edition's defaults
    /// at once, and the reading edition drops the audio sources of the VOZO service.
    void setProgram(const std::optional<common::TomewrightProgram>& program) override;
    bool isQelmo() const noexcept { return mIsQelmo; }
    bool isTolve() const noexcept { return !mIsQelmo; }

    /// The app's feature list, with the edition's default features added first whenever it
    /// is empty. Hides the base's accessor: ask through Config to get the defaults.
    common::Features& getFeatures() override;
    const common::Features& getFeatures() const override;

    // ---- Text sizes ----

    /// "text-size-min" as a number, else MIN_FONT_SIZE (also when the value is no number).
    std::int32_t getMinFontSize() const override;
    /// "text-size-max" as a number, else MAX_FONT_SIZE (also when the value is no number).
    std::int32_t getMaxFontSize() const override;
    /// The text, contents, feed and layout sizes from the "font-size" of the body styles.
    void initFontSize();
    std::int32_t getContentsFontSize() const noexcept { return mContentsFontSize; }
    /// Clamped to the limits; the minimum wins when it exceeds the maximum.
    void setContentsFontSize(std::int32_t size);
    void incContentsFontSize();
    void decContentsFontSize();
    std::int32_t getLayoutFontSize() const noexcept { return mLayoutFontSize; }
    /// Clamped like setContentsFontSize.
    void setLayoutFontSize(std::int32_t size);

    // ---- Styles and colours ----

    /// A new style: the app's style of that name, then the collection's, then the book's
    /// (unless the book's text settings use the defaults) laid over it. Stored styles stay as
    /// they are. A null collection adds nothing.
    std::shared_ptr<common::Style> getMergedStyle(const common::String& name, const BookCollection* collection,
                                                  const Book* book = nullptr);
    using common::AppConfig::getRelevantStyleProperties;
    common::StringList getRelevantStyleProperties(const common::Style& style) const override;
    /// Applies the built-in default colours to the set.
    void addDefaultColors(common::ColorDefs& colorDefs) override;
    /// "background-color" of "ui.background" in the current colour theme; "" without it.
    common::String getViewerBackgroundColor();
    common::ColorDefs& getBookColorDefs() { return *mBookColorDefs; }
    const common::ColorDefs& getBookColorDefs() const { return *mBookColorDefs; }

    // ---- Members ----

    const LayoutMode& getLayoutMode() const noexcept { return mLayoutMode; }
    void setLayoutMode(const LayoutMode& mode) noexcept { mLayoutMode = mode; }
    LayoutsConfig& getLayoutsConfig() { return *mLayoutsConfig; }
    const LayoutsConfig& getLayoutsConfig() const { return *mLayoutsConfig; }
    Markers& getMarkers() { return *mMarkers; }
    const Markers& getMarkers() const { return *mMarkers; }
    TabTypes& getTabTypes() { return *mTabTypes; }
    const TabTypes& getTabTypes() const { return *mTabTypes; }
    common::Features& getEpubFeatures() { return *mEpubFeatures; }
    const common::Features& getEpubFeatures() const { return *mEpubFeatures; }
    /// The app-level "sync" change rules: made empty on first request.
    common::Changes& getSyncChanges();

    // ---- Questions answered from features ----

    /// The position named by "chapter-number-format"; none when missing or unknown.
    std::optional<ChapterNumberPosition> getChapterNumberPosition();
    /// The book code of "start-at-reference" ("JHN.3" gives "JHN", "JHN" alone too); null
    /// when blank.
    common::String getStartBookId();
    /// The chapter of "start-at-reference"; -1 when there is none.
    std::int32_t getStartChapterNumber();

    // ---- Run-time values ----

    bool getHighlighting() const;
    void setHighlighting(bool highlighting);
    /// True when never set.
    bool isQuizAudioOn() const;
    void setQuizAudioOn(bool on);
    /// Stores the mode's text under RUNTIME_REPEAT_MODE.
    void setAudioRepeatMode(const AudioRepeatMode& mode);

protected:
    /// Every member afresh with its default, then the built-in defaults in their fixed order.
    void initConfig() override;

private:
    static const common::String RUNTIME_HIGHLIGHTING;
    static const common::String RUNTIME_QUIZ_AUDIO;

    void addDefaultFeatures();
    void removeVOZOSourceType();
    std::int32_t clampToLimits(std::int32_t size) const;

    std::shared_ptr<common::ColorDefs> mBookColorDefs;
    std::shared_ptr<TabTypes> mTabTypes;
    std::shared_ptr<Markers> mMarkers;
    std::shared_ptr<common::Features> mEpubFeatures;
    std::shared_ptr<common::Changes> mSyncChanges;
    std::int32_t mContentsFontSize = 0;
    std::int32_t mLayoutFontSize = 0;
    std::shared_ptr<LayoutsConfig> mLayoutsConfig;
    LayoutMode mLayoutMode = LayoutMode::SINGLE_PANE;
    bool mIsQelmo = true;
    bool mAddingFeatures = false;
    /// The base members exist (the first initConfig has run); before that the edition is
    /// only stored.
    bool mMembersMade = false;
};

} // namespace rizezivor
