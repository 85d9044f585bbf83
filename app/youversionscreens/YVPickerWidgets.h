#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace app {

/// The widgets of both pickers: an optional heading, the search field, an optional switch of
/// two segments, the spinner, the list of two-line rows and the not-found line. Every text is
/// shown plain, never as markup. The field keeps the keyboard: Escape clears it, Down and Up
/// move the chosen row, Enter picks it (a click or Enter on the list picks a row too).
class YVPickerWidgets {
public:
    struct Callbacks {
        std::function<void(const common::String&)> textChanged;
        std::function<void(int)> segmentChanged;
        std::function<void(std::size_t)> rowPicked;
    };
    struct Row {
        common::String first;
        common::String second;
        /// Bold first line (the Bible picker), else two names side by side (languages).
        bool stacked = false;
    };

    YVPickerWidgets(const common::String& placeholder, const common::String& notFound,
                    const std::vector<common::String>& segments, Callbacks callbacks);
    ~YVPickerWidgets();
    YVPickerWidgets(const YVPickerWidgets&) = delete;
    YVPickerWidgets& operator=(const YVPickerWidgets&) = delete;

    /// The GtkWidget of the whole screen.
    void* root() const { return mRoot; }
    void* searchField() const { return mEntry; }
    /// The widget of a row; null outside the list.
    void* rowWidget(std::size_t index) const;
    /// The row the arrows have chosen; -1 for none.
    int chosenRow() const;

    void setHeading(const common::String& text);
    /// Replaces the rows (nothing changes when they are the same).
    void setRows(const std::vector<Row>& rows);
    void setSpinning(bool spinning);
    void setNoResults(bool shown);
    void setSegment(int segment);

private:
    static void onChanged(void* editable, void* data);
    static void onStop(void* entry, void* data);
    static void onActivate(void* entry, void* data);
    static void onRowActivated(void* list, void* row, void* data);
    static void onSegment(void* button, void* data);
    static int onKey(void* controller, unsigned keyval, unsigned keycode, unsigned state, void* data);
    void moveChoice(int step);
    void reportRows() const;

    Callbacks mCallbacks;
    void* mRoot = nullptr;
    void* mHeading = nullptr;
    void* mEntry = nullptr;
    /// The search field has the keyboard (told in the window tests' line).
    bool mSearchHasKeyboard = false;
    std::vector<void*> mSegments;
    void* mSpinner = nullptr;
    void* mList = nullptr;
    void* mNoResults = nullptr;
    std::vector<Row> mRows;
    bool mQuiet = false;
};

}  // namespace app
