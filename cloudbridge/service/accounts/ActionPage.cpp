#include "cloudbridge/service/accounts/ActionPage.h"

namespace cloudbridge::service {

namespace {

constexpr const char* ResetMode = "resetPassword";
constexpr const char* ChangeMode = "verifyAndChangeEmail";
// No script, style, picture or frame from anywhere; forms only to the service itself.
constexpr const char* Policy = "default-src 'none'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

std::string field(const std::map<std::string, std::string>& form, const char* name) {
    auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
}

/// A form's fields (application/x-www-form-urlencoded, where "+" is a blank).
std::map<std::string, std::string> formFields(std::string body) {
    std::string spaced;
    spaced.reserve(body.size());
    for (char c : body) spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return ServiceRequest::parameters(spaced);
}

std::string hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + ActionPage::escaped(value) + "\">";
}

}  // namespace

std::string ActionPage::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

Answer ActionPage::page(int status, const std::string& title, const std::string& body) {
    Answer answer{status,
                  "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
                      escaped(title) + "</title></head>\n<body><main><h1 id=\"title\">" + escaped(title) + "</h1>\n" + body +
                      "\n</main></body></html>\n",
                  "text/html; charset=utf-8"};
    answer.headers = {{"Content-Security-Policy", Policy},
                      {"Cache-Control", "no-store"},
                      {"Referrer-Policy", "no-referrer"},
                      {"X-Content-Type-Options", "nosniff"},
                      {"X-Frame-Options", "DENY"}};
    return answer;
}

Answer ActionPage::unavailable() {
    return page(503, "Try again later", "<p id=\"message\">The service cannot be reached just now. Open the link again later.</p>");
}

Answer ActionPage::notALink() {
    return page(400, "This link is not valid", "<p id=\"message\">Open the link from your mail as it was sent.</p>");
}

Answer ActionPage::expiredReset() {
    return page(400, "Try resetting your password again",
                "<p id=\"message\">Your request to reset your password has expired or the link has already been used.</p>");
}

Answer ActionPage::expiredChange() {
    return page(400, "Try changing your address again",
                "<p id=\"message\">Your request to change your address has expired or the link has already been used.</p>");
}

Answer ActionPage::refused(int status) {
    switch (status) {
    case 414:
        return page(414, "This link is too long",
                    "<p id=\"message\">Open the link from your mail as it was sent, without anything added.</p>");
    case 431:
        return page(431, "This request is too large",
                    "<p id=\"message\">Your browser sent more with the link than the page takes. Open the link in "
                    "another browser or a private window.</p>");
    case 413:
        return page(413, "This form is too large", "<p id=\"message\">Open the link from your mail and fill in the form again.</p>");
    case 503:
        return unavailable();
    default:
        return page(status, "Try again later", "<p id=\"message\">The page cannot be shown just now. Open the link again later.</p>");
    }
}

Answer ActionPage::handle(const ServiceRequest& request) {
    if (!request.fault.empty()) return notALink();
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST") {
        Answer refusal = page(405, "This page only shows and takes its form",
                              "<p id=\"message\">Open the link from your mail as it was sent.</p>");
        refusal.headers.emplace_back("Allow", "GET, HEAD, POST");
        return refusal;
    }
    if (request.method == "POST") return apply(formFields(request.body));
    auto value = [&](const char* name) {
        auto found = request.query.find(name);
        return found == request.query.end() ? std::string() : found->second;
    };
    return show(value("mode"), value("oobCode"));
}

Answer ActionPage::resetForm(const std::string& code, const std::string& email, const std::string& problem, int status) {
    std::string body = "<p>For <strong id=\"email\">" + escaped(email) + "</strong></p>\n";
    if (!problem.empty()) body += "<p id=\"problem\" role=\"alert\">" + escaped(problem) + "</p>\n";
    body += "<form method=\"post\" action=\"action\" accept-charset=\"utf-8\">" + hidden("mode", ResetMode) +
            hidden("oobCode", code) +
            "\n<p><label for=\"newPassword\">New password</label><br>"
            "<input type=\"password\" id=\"newPassword\" name=\"newPassword\" autocomplete=\"new-password\" required></p>"
            "\n<p><label for=\"confirmPassword\">New password again</label><br>"
            "<input type=\"password\" id=\"confirmPassword\" name=\"confirmPassword\" autocomplete=\"new-password\" "
            "required></p>\n<p><button type=\"submit\" id=\"save\">Save</button></p></form>";
    return page(status, "Reset your password", body);
}

Answer ActionPage::show(const std::string& mode, const std::string& code) {
    if (mode == ResetMode) {
        auto pending = mIdentity.pendingCode(code, Store::PasswordReset);
        return pending ? resetForm(code, pending->email, "", 200) : expiredReset();
    }
    if (mode == ChangeMode) {
        auto pending = mIdentity.pendingCode(code, Store::ChangeEmail);
        if (!pending) return expiredChange();
        return page(200, "Confirm your new address",
                    "<p>Make <strong id=\"email\">" + escaped(pending->newEmail) +
                        "</strong> the address of your account? You sign in with it from then on.</p>\n"
                        "<form method=\"post\" action=\"action\" accept-charset=\"utf-8\">" +
                        hidden("mode", ChangeMode) + hidden("oobCode", code) +
                        "\n<p><button type=\"submit\" id=\"confirm\">Confirm</button></p></form>");
    }
    return notALink();
}

Answer ActionPage::apply(const std::map<std::string, std::string>& form) {
    const std::string mode = field(form, "mode"), code = field(form, "oobCode");
    Store::MailedCode done;
    if (mode == ResetMode) {
        const std::string password = field(form, "newPassword");
        auto pending = mIdentity.pendingCode(code, Store::PasswordReset);
        if (!pending) return expiredReset();
        if (password != field(form, "confirmPassword")) return resetForm(code, pending->email, "The two passwords differ.", 400);
        switch (mIdentity.resetWithCode(code, password, done)) {
        case IdentityService::CodeUse::Done: break;
        case IdentityService::CodeUse::WeakPassword:
            return resetForm(code, pending->email, "Password should be at least 6 characters.", 400);
        default: return expiredReset();
        }
        return page(200, "Password changed", "<p id=\"message\">You can now sign in with your new password.</p>");
    }
    if (mode == ChangeMode) {
        switch (mIdentity.changeEmailWithCode(code, done)) {
        case IdentityService::CodeUse::Done: break;
        case IdentityService::CodeUse::EmailTaken:
            return page(409, "This address is already in use",
                        "<p id=\"message\">Another account has taken this address meanwhile; yours keeps its address.</p>");
        default: return expiredChange();
        }
        return page(200, "Your address has been verified and changed",
                    "<p id=\"message\">You can now sign in with your new address, <strong id=\"email\">" +
                        escaped(done.email) + "</strong>.</p>");
    }
    return notALink();
}

}  // namespace cloudbridge::service
