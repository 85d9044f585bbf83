#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The events' functions and triggers as the service runs them now, each written once: the schema
/// installs them after its last step, in that step's transaction (Schema), so that a database
/// upgraded from any step holds the same ones as a fresh one. The steps (EventSchema) make the
/// tables and move what was stored.
class EventFunctions {
public:
    /// An event's size as stored (event_bytes), which the steps that count the events stored
    /// before also count by: the step that first counts them runs it, and so does the install.
    static const SchemaStep Sizes;
    /// The rest: storing an event (event_add, also in the form processes of the version before
    /// call) and giving its bytes back when it is deleted.
    static const char* const Sql;
};

}  // namespace cloudbridge::service
