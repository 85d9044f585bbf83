#include "annotations/TypedUnder.h"

namespace app {

namespace {

thread_local const common::String* tTypedUnder = nullptr;

}  // namespace

TypedUnder::TypedUnder(const std::optional<common::String>& account) : mPrevious(tTypedUnder) {
    if (!account || account->isEmpty()) return;
    mAccount = *account;
    tTypedUnder = &mAccount;
}

TypedUnder::~TypedUnder() { tTypedUnder = mPrevious; }

std::optional<common::String> TypedUnder::current() {
    if (!tTypedUnder) return std::nullopt;
    return *tTypedUnder;
}

}  // namespace app
