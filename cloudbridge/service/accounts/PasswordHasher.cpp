/*
 * Wraps libsodium's password hashing, making new hashes with its interactive limits and checking a
 * password with whatever limits the stored text names.
 */
#include "cloudbridge/service/accounts/PasswordHasher.h"

#include "cloudbridge/service/accounts/TokenSigner.h"

#include <sodium.h>

#include <stdexcept>

namespace cloudbridge::service {

std::string PasswordHasher::hash(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::matches(const std::string& stored, const std::string& password) {
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

const std::string& PasswordHasher::standIn() {
    // Made once, on the first call, which costs a full hash; if that throws, the next call tries
    // again.
    static const std::string hashed = hash(TokenSigner::randomText(24));
    return hashed;
}

}  // namespace cloudbridge::service
