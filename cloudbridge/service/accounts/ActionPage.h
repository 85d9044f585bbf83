#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/accounts/IdentityService.h"
#include "cloudbridge/service/wire/ServiceRequest.h"

#include <map>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The page a mailed link leads to (IdentityService::ActionPath, "mode" and "oobCode" in its
/// query): a GET shows a form, to choose a new password (resetPassword) or to confirm the new
/// address (verifyAndChangeEmail), or the clear answer for a code that is expired or used; the
/// form's POST applies it through the IdentityService, with the checks of the REST calls. GET
/// changes nothing (mail programs that open links first use up no code). Plain HTML without
/// script, every text from outside escaped, under a Content-Security-Policy of its own that
/// allows no script, no frame around it and no form sent elsewhere; no cookie: the code in the
/// form is its only secret.
class ActionPage {
public:
    explicit ActionPage(IdentityService& identity) : mIdentity(identity) {}

    /// The page for a request of it: a link that is not one (a mangled path or query) or a
    /// method other than GET and POST is answered with a page too.
    Answer handle(const ServiceRequest& request);
    /// The page while the database cannot be reached.
    static Answer unavailable();
    /// The page for a request of it that the HTTP front refuses before it is read whole: a link
    /// too long (414), headers too large (431), a form too large (413), the service busy or
    /// stopping (503).
    static Answer refused(int status);
    /// The text with & < > " ' as character references.
    static std::string escaped(std::string_view text);

private:
    Answer show(const std::string& mode, const std::string& code);
    Answer apply(const std::map<std::string, std::string>& form);
    Answer resetForm(const std::string& code, const std::string& email, const std::string& problem, int status);
    static Answer page(int status, const std::string& title, const std::string& body);
    static Answer expiredReset();
    static Answer expiredChange();
    static Answer notALink();

    IdentityService& mIdentity;
};

}  // namespace cloudbridge::service
