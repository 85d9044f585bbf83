#pragma once

#include "common/text/String.h"

#include <optional>

namespace app {

/// While it lives, the changes this thread writes to the reader's store are of the account a
/// text was typed under, not of the account signed in now: a note typed under one account and
/// saved after another signed in, or after the session ended, stays the first account's change,
/// which goes to another only once the reader agrees (AnnotationHandover). Other threads' writes
/// (a synchronisation's) are of the account signed in, as before. Nests; main thread in practice.
class TypedUnder {
public:
    /// None, or "" (typed signed out, which goes with the account signed in now), changes nothing.
    explicit TypedUnder(const std::optional<common::String>& account);
    ~TypedUnder();
    TypedUnder(const TypedUnder&) = delete;
    TypedUnder& operator=(const TypedUnder&) = delete;

    /// The account this thread's changes are written under now; none when no TypedUnder says.
    static std::optional<common::String> current();

private:
    const common::String* mPrevious = nullptr;
    common::String mAccount{u""};
};

}  // namespace app
