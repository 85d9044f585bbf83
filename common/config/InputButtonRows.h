#pragma once

#include "common/config/InputButtonRow.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The rows of input buttons of an app, in the order given.
class InputButtonRows : public ObjectList<InputButtonRow> {
public:
    using ObjectList<InputButtonRow>::add;

    InputButtonRows() = default;

    /// Appends a new empty row and returns it.
    std::shared_ptr<InputButtonRow> addRow();
    /// The rows as one feature text: buttons separated by spaces, each its value followed by
    /// "|" and its display form when that is given and differs, rows separated by backslash-n.
    String getAsString() const;
};

} // namespace common
