#pragma once

namespace cloudbridge::service {

/// What one part adds to a step of the schema: its statements, kept by the part whose tables and
/// functions they make or change, and for one that moves what was stored the statement whose
/// one text says what it did (told once the step is committed). The program runs the steps in
/// their order (Schema).
struct SchemaStep {
    const char* sql;
    const char* told = nullptr;
};

}  // namespace cloudbridge::service
