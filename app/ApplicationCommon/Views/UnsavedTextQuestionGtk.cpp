// The GTK part of the question about unsaved text: a libadwaita message dialog over the window,
// Cancel, Discard and Save (the suggested and default answer, which Return takes); Escape and the
// dialog's own close answer Cancel.
#include "ApplicationCommon/Views/UnsavedTextQuestion.h"

#include "platform/ui/StatusReport.h"
#include "platform/ui/WidgetSupport.h"

#include <adwaita.h>

#include <string>
#include <utility>

namespace app {

namespace {

UnsavedTextQuestion::Answer answerOf(const char* response) {
    const std::string id = response ? response : "";
    if (id == "save") return UnsavedTextQuestion::Answer::Save;
    if (id == "discard") return UnsavedTextQuestion::Answer::Discard;
    return UnsavedTextQuestion::Answer::Cancel;
}

}  // namespace

struct UnsavedTextQuestion::Native {
    UnsavedTextQuestion* owner = nullptr;
    GtkWidget* dialog = nullptr;
    std::function<void()> close;

    static void onResponse(AdwMessageDialog*, const char* response, gpointer data) {
        auto* native = static_cast<Native*>(data);
        UnsavedTextQuestion* owner = native->owner;
        // The dialog closes itself once answered. What the answer does may end the question with
        // its screen (an editor that goes): nothing of it is used after the answer.
        g_signal_handlers_disconnect_by_data(native->dialog, native);
        g_object_unref(std::exchange(native->dialog, nullptr));
        const std::function<void()> close = std::move(native->close);
        native->close = {};
        const Outcome outcome = owner->answer(answerOf(response));
        if (platform::StatusReport::enabled()) {
            platform::StatusReport::report("close-answer", {{"answer", response ? response : ""},
                                                            {"closes", outcome == Outcome::Close ? "true" : "false"}});
        }
        if (outcome == Outcome::Close && close) close();
    }

    ~Native() {
        if (!dialog) return;
        g_signal_handlers_disconnect_by_data(dialog, this);
        gtk_window_destroy(GTK_WINDOW(dialog));
        g_object_unref(dialog);
    }
};

namespace {

constexpr const char* Body = "The text you typed is not saved yet. If you close without saving it, it is lost.";

/// The dialog's answer buttons are read by their words: the toolkit's own would read the
/// mnemonic's underline and the words again ("_Cancel Cancel").
void nameAnswers(GtkWidget* widget) {
    if (GTK_IS_BUTTON(widget)) {
        if (const char* label = gtk_button_get_label(GTK_BUTTON(widget))) {
            std::string words(label);
            if (const auto underline = words.find('_'); underline != std::string::npos) words.erase(underline, 1);
            platform::widgets::setOnlyAccessibleName(widget, words);
        }
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
        nameAnswers(child);
    }
}

void reportQuestion(GtkWidget* dialog) {
    if (!platform::StatusReport::enabled()) return;
    platform::widgets::afterSettled(dialog, 2, [dialog] {
        GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(dialog));
        const char* label = focus && GTK_IS_BUTTON(focus) ? gtk_button_get_label(GTK_BUTTON(focus)) : nullptr;
        platform::StatusReport::report("close-question", {{"heading", UnsavedTextQuestion::Heading},
                                                          {"body", Body},
                                                          {"focus", label ? label : ""}});
    });
}

}  // namespace

// Beside the GTK part, which completes what the question holds of it.
UnsavedTextQuestion::UnsavedTextQuestion(Texts texts) : mTexts(std::move(texts)) {}

UnsavedTextQuestion::~UnsavedTextQuestion() {
    if (shown() == this) shown() = nullptr;
}

void UnsavedTextQuestion::showQuestion(void* window, std::function<void()> close) {
    if (!mNative) {
        mNative = std::make_unique<Native>();
        mNative->owner = this;
    }
    mNative->close = std::move(close);
    // One question at a time: the one shown is shown again.
    const UnsavedTextQuestion* asking = shown() ? shown() : this;
    if (asking->mNative && asking->mNative->dialog) {
        gtk_window_present(GTK_WINDOW(asking->mNative->dialog));
        return;
    }
    if (!mAsking) return;
    GtkWidget* dialog = adw_message_dialog_new(GTK_WINDOW(window), Heading, Body);
    AdwMessageDialog* message = ADW_MESSAGE_DIALOG(dialog);
    adw_message_dialog_add_responses(message, "cancel", "_Cancel", "discard", "_Discard", "save", "_Save", nullptr);
    adw_message_dialog_set_response_appearance(message, "discard", ADW_RESPONSE_DESTRUCTIVE);
    adw_message_dialog_set_response_appearance(message, "save", ADW_RESPONSE_SUGGESTED);
    adw_message_dialog_set_default_response(message, "save");
    adw_message_dialog_set_close_response(message, "cancel");
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    // Read as its heading, then what it says.
    platform::widgets::setAccessibleName(dialog, Heading);
    gtk_accessible_update_property(GTK_ACCESSIBLE(dialog), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, Body, -1);
    nameAnswers(dialog);
    g_signal_connect(dialog, "response", G_CALLBACK(&Native::onResponse), mNative.get());
    mNative->dialog = GTK_WIDGET(g_object_ref(dialog));
    gtk_window_present(GTK_WINDOW(dialog));
    reportQuestion(dialog);
}

}  // namespace app
