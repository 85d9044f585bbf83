/*
 * Builds the alert that asks what to do with a draft of another or an unknown account, and tells
 * when to hold the question back. The wording follows two facts: whether the draft records an
 * account, and whether someone is signed in now. The alert only carries the caller's callback; no
 * draft or file is changed here.
 */
#include "annotations/NoteDraftQuestion.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "platform/ui/AlertController.h"

#include <utility>

namespace app {

using common::String;

namespace {

/// The draft's first words, enough to know it by.
constexpr std::size_t ShownUnits = 60;

// Counts UTF-16 units: a text of up to 60 comes back unchanged, a longer one is cut to 60 plus an
// ellipsis, or to 59 when the 60th is the first half of a surrogate pair.
String firstWords(const String& text) {
    if (text.str().size() <= ShownUnits) return text;
    std::size_t end = ShownUnits;
    // Never half of a character written in two units.
    const char16_t last = text.str()[end - 1];
    if (last >= 0xD800 && last <= 0xDBFF) --end;
    return String(text.str().substr(0, end)) + u"…";
}

}  // namespace

bool NoteDraftQuestion::waitsForAnAccount(const NoteDraft& draft, const String& accountNow) {
    // While signed out, a draft of account "a" waits; one typed signed out ("") or with no account
    // recorded does not.
    return accountNow.isEmpty() && draft.account && !draft.account->isEmpty();
}

String NoteDraftQuestion::message(const NoteDraft& draft, const String& accountNow) {
    // Any recorded account is described as another one, so the caller must rule out the current
    // account's own draft first.
    const String typed = draft.account ? String(u"A note typed while another account was signed in here was not saved: “")
                                       : String(u"A note kept by an earlier version of the app, which did not record the account "
                                                u"signed in, was not saved: “");
    const String add = accountNow.isEmpty() ? String(u"Add it to the notes of this device, signed out?")
                                            : String(u"Add it to this account?");
    return typed + firstWords(draft.text) + u"”. " + add +
           u" Kept on this device only, it is asked about again at the next start.";
}

std::shared_ptr<platform::AlertController> NoteDraftQuestion::alert(const NoteDraft& draft, const String& accountNow,
                                                                    std::function<void()> add) {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = u"A Note Not Saved";
    alert->message = message(draft, accountNow);
    alert->accessibilityIdentifier = "noteDraftOfAnotherAccount";
    const auto text = [](const String& id) { return common::AppDefinition::getString(id); };
    // Keeping needs no work, as the draft is already in its file; hence the empty action.
    alert->actions.push_back({text(common::CommonStringId::ANNOTATION_BUTTON_KEEP_ON_DEVICE),
                              platform::AlertController::ActionStyle::Cancel, [] {}});
    alert->actions.push_back({accountNow.isEmpty() ? String(u"Add to This Device")
                                                   : text(common::CommonStringId::ANNOTATION_BUTTON_ADD_TO_ACCOUNT),
                              platform::AlertController::ActionStyle::Default, std::move(add)});
    return alert;
}

}  // namespace app
