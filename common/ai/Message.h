#pragma once

#include "common/text/String.h"

namespace common {

/// One chat message sent to an AI service: who speaks (its role) and what is said. Fixed
/// once made.
class Message {
public:
    static const String ROLE_SYSTEM;
    static const String ROLE_USER;
    static const String ROLE_ASSISTANT;

    Message(const String& role, const String& content) : mRole(role), mContent(content) {}

    const String& getRole() const noexcept { return mRole; }
    const String& getContent() const noexcept { return mContent; }

private:
    String mRole;
    String mContent;
};

} // namespace common
