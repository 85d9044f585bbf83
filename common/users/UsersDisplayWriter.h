#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "common/writer/BaseWriter.h"

#include <memory>

namespace common {

class AppDefinition;
class Security;
class User;
class Users;

/// Writes the access pages as complete HTML pages: the registration form, the page shown
/// after a registration, and a list of registered users with its CSV lines. Everything comes
/// from the app's access settings; button labels from the interface strings.
///
/// The pages answer only by navigating: the form is a GET submission of its "input-" fields,
/// the skip button goes to "SKIP" and the start button submits an empty form. Publisher
/// texts keep their HTML and get their markdown links (schemes allow-listed); reader values
/// are escaped and go in only after that, never into a tag; attribute values are escaped.
class UsersDisplayWriter : public BaseWriter {
public:
    static const String INPUT_PREFIX;
    static const String SKIP_CODE;

    explicit UsersDisplayWriter(std::shared_ptr<AppDefinition> app);

    String getHtmlForAddUserScreen();
    String getHtmlForRegistrationCompletedScreen(const User* user);
    String getHtmlForUsers(const Users& users);
    /// Per user: each detail's value (blank ones left empty) and a comma, then the date added;
    /// cells quoted per RFC 4180 with a formula guard.
    StringList getCsvForSharingListOfUsers(const Users& users);

    /// Every %code% (shortest match) replaced by the user's escaped value of that code.
    static String processUserVariablesInText(const String& text, const User* user);
    /// " ?", " !" and " :" get a non-breaking space; nothing else changes.
    static String encodeForHtml(const String& text);
    /// "dd MMM yyyy | HH:mm" in the locale of construction and the device's time zone.
    String formatDate(Date date) const;
    bool isSkipButtonDisplayed(const Security& security) const;

protected:
    void writeHead();
    void writeCssForSecurityScreen();
    void addMessage(const Security& security, const String& id, const String& cssClass);
    void writeJavaScriptAtEndOfRegistrationScreen(const Security& security);

private:
    Security& getSecurity() const;
    void writeTopImage(const Security& security);
    void writeField(const class UserDetailField& field, bool focused);
    /// One text-line or blank-line div per line of the HTML text.
    void writeLines(const String& html);
    /// The completed message with its markdown links made and the user's values in place.
    String completedMessageHtml(const String& message, const User* user);
};

} // namespace common
