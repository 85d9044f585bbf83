// Feeds arbitrary bytes to the account model as the current-user JSON that the cloud wrapper
// answers (reading it never fails and gives the same pair twice), and as a display name inside
// a well-formed answer, which must come back exactly as it went in.
#include "DB/RemoteDBDelegate.h"
#include "accounts/UserAccount.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void requireUser(bool condition) {
    if (!condition) std::abort();
}

/// The text as a JSON string, every quote, backslash and control character escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

class AnsweringRemote : public app::RemoteDBDelegate {
public:
    explicit AnsweringRemote(common::String text) : mText(std::move(text)) {}
    bool isSignedIn() override { return true; }
    common::String getCurrentUser() override { return mText; }

private:
    common::String mText;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    AnsweringRemote remote(common::String::fromUtf8(bytes));
    const auto first = app::UserAccount::getUserInfo(remote);
    const auto second = app::UserAccount::getUserInfo(remote);
    requireUser(first.name == second.name && first.email == second.email);

    const common::String name = common::String::fromUtf8(bytes);
    AnsweringRemote wellFormed(common::String::fromUtf8("{\"uid\":\"u1\",\"email\":\"reader@example.org\",\"name\":" +
                                                        quoted(name.toUtf8()) + "}"));
    const auto read = app::UserAccount::getUserInfo(wellFormed);
    requireUser(read.name == name);
    requireUser(read.email == common::String(u"reader@example.org"));
    return 0;
}
