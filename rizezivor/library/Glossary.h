#pragma once

#include "common/lang/ObjectList.h"

namespace rizezivor {

class GlossaryEntry;

/// The glossary of a collection: its entries in the order of the glossary book. The entries
/// and their lookups are added with the page writer that fills them.
class Glossary {
public:
    Glossary() = default;

    void clear() { mEntries.clear(); }
    bool isEmpty() const noexcept { return mEntries.isEmpty(); }

private:
    common::ObjectList<GlossaryEntry> mEntries;
};

} // namespace rizezivor
