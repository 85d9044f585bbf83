#pragma once

#include "common/ai/Message.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The messages of one request to an AI service, in the order they are sent.
class Messages : public ObjectList<Message> {
public:
    using ObjectList<Message>::add;
    /// Appends a new message of the role and text.
    std::shared_ptr<Message> add(const String& role, const String& content) {
        auto message = std::make_shared<Message>(role, content);
        ObjectList<Message>::add(message);
        return message;
    }
};

} // namespace common
