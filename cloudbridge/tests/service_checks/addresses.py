"""An address is taken only with proof: accounts:update refuses a new one (it is to be verified
first); sendOobCode VERIFY_AND_CHANGE_EMAIL mails a link to the new address, which no account
holds until the link is used, and whose use proves it, as a reset through the mail does. The
page of the mailed links: forms only a POST applies, every outside text escaped, its own policy
without script, the brakes of the REST calls and a clear answer for a code expired or used."""
import base64
import json

from harness import ACCOUNTS, API_KEY


def claims(token):
    part = token.split(".")[1]
    return json.loads(base64.urlsafe_b64decode(part + "=" * (-len(part) % 4)))


def run(service, failures):
    squatting(service, failures)
    changes(service, failures)
    reset_page(service, failures)


def lookup(service, token):
    status, answer = service.account_call("lookup", {"idToken": token})
    return (answer or {}).get("users", [{}])[0] if status == 200 else {}


def squatting(service, failures):
    """An anonymous account that names the owner's address takes nothing: the owner signs up,
    and a reset from the mail signs the owner in to the owner's own account."""
    check = failures.check
    owner_address = "owner@example.org"
    _, squatter = service.account_call("signUp", {"returnSecureToken": True})
    token = squatter["idToken"]
    status, answer = service.account_call("update", {"idToken": token, "email": owner_address})
    check(status == 400 and answer["error"]["message"] ==
          "OPERATION_NOT_ALLOWED : Please verify the new email before changing email.",
          "an address is not set without its link: %d %r" % (status, answer))
    status, answer = service.account_call("sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": token,
                                                          "newEmail": "Owner@Example.org"})
    check(status == 200 and answer == {"kind": "identitytoolkit#GetOobConfirmationCodeResponse", "email": owner_address},
          "the link to the new address is asked for: %r" % answer)
    _, squatted = service.mailed_link(owner_address)
    check(squatted != "", "the link goes to the new address")
    own = "authenticated-users/%s/notes/k" % squatter["localId"]
    check(service.node("PUT", own, token, {"bait": 1})[0] == 200, "the asking account writes a record")
    check(service.sql("SELECT count(*) FROM accounts WHERE email = '%s'" % owner_address) == "0",
          "no account holds an address only asked for")
    check("email" not in lookup(service, token), "the asking account has no address yet")

    owner = service.sign_up(owner_address, "owner-password")
    found = lookup(service, owner["idToken"])
    check(found.get("emailVerified") is False and claims(owner["idToken"]).get("email_verified") is False,
          "an address signed up with is not proven: %r" % found)
    status, page = service.page(form={"mode": "verifyAndChangeEmail", "oobCode": squatted})[::2]
    check(status == 409 and "already in use" in page, "the asked-for link cannot take it from its owner: %d" % status)
    check("email" not in lookup(service, token), "nor does the asking account get it")

    service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": owner_address})
    _, reset = service.mailed_link(owner_address, 2)
    status, answer = service.account_call("resetPassword", {"oobCode": reset, "newPassword": "owner-password-2"})
    check(status == 200 and answer.get("email") == owner_address, "the owner resets the password: %r" % answer)
    status, back = service.account_call("signInWithPassword", {"email": owner_address, "password": "owner-password-2"})
    check(status == 200 and back["localId"] == owner["localId"], "into the owner's own account")
    check(service.node("GET", own, back["idToken"])[0] == 401, "not the asking account's records")
    found = lookup(service, back["idToken"])
    check(found.get("emailVerified") is True and claims(back["idToken"]).get("email_verified") is True,
          "a reset through the mail proves the address: %r" % found)


def changes(service, failures):
    """A change of address takes effect when its link is used, once, and proves the address."""
    check = failures.check
    mover = service.sign_up("before@example.org", "password-1")
    call = {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": mover["idToken"]}
    for body, error in (({"newEmail": "not an address"}, "INVALID_NEW_EMAIL"), ({}, "MISSING_NEW_EMAIL"),
                        ({"newEmail": "x@example.org", "idToken": "x.y.z"}, "INVALID_ID_TOKEN")):
        status, answer = service.account_call("sendOobCode", dict(call, **body))
        check(status == 400 and answer["error"]["message"] == error, "%r: %r" % (body, answer))
    status, _ = service.account_call("sendOobCode", dict(call, newEmail="after@example.org"))
    link, code = service.mailed_link("after@example.org")
    check(status == 200 and link.startswith(service.base + "/__/auth/action?mode=verifyAndChangeEmail&oobCode="),
          "a link to the service's own page: %r" % link)
    status, _ = service.account_call("signInWithPassword", {"email": "after@example.org", "password": "password-1"})
    check(status == 400, "the new address signs in to nothing before its link is used")
    for _ in range(2):
        status, headers, page = service.page({"mode": "verifyAndChangeEmail", "oobCode": code})
        check(status == 200 and "after@example.org" in page and 'id="confirm"' in page,
              "a GET shows the change and changes nothing: %d %s" % (status, page))
    check(lookup(service, mover["idToken"]).get("email") == "before@example.org", "the old address holds meanwhile")
    status, page = service.page(form={"mode": "verifyAndChangeEmail", "oobCode": code})[::2]
    check(status == 200 and "after@example.org" in page, "the POST changes the address: %d %s" % (status, page))
    status, moved = service.account_call("signInWithPassword", {"email": "after@example.org", "password": "password-1"})
    check(status == 200 and moved["localId"] == mover["localId"], "the account signs in with its new address")
    check(lookup(service, moved["idToken"]).get("emailVerified") is True, "the address is proven")
    status, _ = service.account_call("signInWithPassword", {"email": "before@example.org", "password": "password-1"})
    check(status == 400, "the old address is the account's no more")
    status, page = service.page(form={"mode": "verifyAndChangeEmail", "oobCode": code})[::2]
    check(status == 400 and "has expired or the link has already been used" in page, "a used link says so: %d" % status)

    # The REST form of the link (accounts:update with the code), for an anonymous account.
    _, anonymous = service.account_call("signUp", {"returnSecureToken": True})
    service.account_call("sendOobCode", {"requestType": "VERIFY_AND_CHANGE_EMAIL", "idToken": anonymous["idToken"],
                                         "newEmail": "was-anonymous@example.org"})
    _, code = service.mailed_link("was-anonymous@example.org")
    status, answer = service.account_call("update", {"oobCode": code})
    check(status == 200 and answer.get("email") == "was-anonymous@example.org" and answer.get("emailVerified") is True,
          "accounts:update applies the code: %r" % answer)
    status, answer = service.account_call("update", {"oobCode": code})
    check(status == 400 and answer["error"]["message"] == "INVALID_OOB_CODE", "once: %r" % answer)
    status, answer = service.account_call("lookup", {"idToken": anonymous["idToken"]})
    check(status == 400 and answer["error"]["message"] == "TOKEN_EXPIRED", "an address change ends earlier sessions")

    # Asked for an address another account holds: the same answer, and no mail to it.
    status, answer = service.account_call("sendOobCode", dict(call, idToken=moved["idToken"], newEmail="owner@example.org"))
    check(status == 200 and answer.get("email") == "owner@example.org", "answered alike: %r" % answer)
    service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": "after@example.org"})
    service.mailed("after@example.org", 2)  # done after the request before it, on the same worker
    check(len(service.mails("owner@example.org")) == 2, "no link to an address an account holds")


def reset_page(service, failures):
    """The reset link's page: a form of two password fields that a POST applies, with every outside
    text escaped, under its own policy; a clear answer for a code expired or used."""
    check = failures.check
    address = "a<b>&\"q'@example.org"
    user = service.sign_up(address, "password-1")
    service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": address})
    link, code = service.mailed_link(address)
    check(link.startswith(service.base + "/__/auth/action?mode=resetPassword&oobCode="), "the reset mail's link: %r" % link)
    status, headers, page = service.page({"mode": "resetPassword", "oobCode": code})
    check(status == 200 and headers["Content-Type"] == "text/html; charset=utf-8", "a page: %d %r" % (status, headers))
    policy = headers.get("Content-Security-Policy", "")
    check("default-src 'none'" in policy and "form-action 'self'" in policy and "frame-ancestors 'none'" in policy
          and headers.get("Cache-Control") == "no-store" and headers.get("Referrer-Policy") == "no-referrer",
          "its own policy, no script, not kept: %r" % dict(headers))
    check("<script" not in page.lower() and 'method="post"' in page and 'name="newPassword"' in page and
          'name="confirmPassword"' in page, "a form without script: %s" % page)
    check("a&lt;b&gt;&amp;&quot;q&#39;@example.org" in page and "<b>" not in page, "the address escaped: %s" % page)
    for query in ({"mode": "resetPassword", "oobCode": '"><script>alert(1)</script>'}, {"mode": "resetPassword"},
                  {"mode": "recoverEmail", "oobCode": code}, {}):
        status, _, shown = service.page(query)
        check(status == 400 and "<script" not in shown, "%r: refused, nothing of it shown: %s" % (query, shown))

    form = {"mode": "resetPassword", "oobCode": code}
    for fields, problem in (({"newPassword": "two words+plus", "confirmPassword": "two words+plys"}, "The two passwords differ."),
                            ({"newPassword": "short", "confirmPassword": "short"}, "Password should be at least 6 characters.")):
        status, page = service.page(form=dict(form, **fields))[::2]
        check(status == 400 and problem in page and 'name="oobCode"' in page, "%s: the form again: %s" % (problem, page))
    status, page = service.page(form=dict(form, newPassword="two words+plus", confirmPassword="two words+plus"))[::2]
    check(status == 200 and "Password changed" in page, "the new password is set: %d %s" % (status, page))
    status, back = service.account_call("signInWithPassword", {"email": address, "password": "two words+plus"})
    check(status == 200 and back["localId"] == user["localId"], "it signs in, blanks and plus as typed: %r" % back)
    status, page = service.page(form=dict(form, newPassword="another-one", confirmPassword="another-one"))[::2]
    check(status == 400 and "has expired or the link has already been used" in page, "a used code says so")
    status, _, page = service.page({"mode": "resetPassword", "oobCode": code})
    check(status == 400 and "Try resetting your password again" in page, "and its page too: %s" % page)

    service.account_call("sendOobCode", {"requestType": "PASSWORD_RESET", "email": address})
    _, late = service.mailed_link(address, 2)
    service.sql("UPDATE reset_codes SET expires = now() - interval '1 second' WHERE uid = '%s'" % user["localId"])
    status, _, page = service.page({"mode": "resetPassword", "oobCode": late})
    check(status == 400 and "has expired" in page, "an expired code says so: %s" % page)
    status, answer = service.call("POST", ACCOUNTS + "resetPassword?key=" + API_KEY,
                                  {"oobCode": late, "newPassword": "expired-one"})
    check(status == 400 and answer["error"]["message"] == "INVALID_OOB_CODE", "nor does the REST call take it")
