#pragma once

#include <string>

namespace cloudbridge::service {

/// Passwords kept only as Argon2id hashes (libsodium's string form, salt and limits inside).
class PasswordHasher {
public:
    static std::string hash(const std::string& password);
    static bool matches(const std::string& stored, const std::string& password);
    /// A hash of a random password made with the same limits, to check against when there is
    /// no account: the check then costs what a real one does.
    static const std::string& standIn();
};

}  // namespace cloudbridge::service
