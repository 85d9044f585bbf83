#pragma once

/// Marks the definition of a static object that other files' static objects may read while they
/// are made: it is made before every unmarked static object of the program or library (and
/// destroyed after them), whichever file defines it. A table of named texts defined once this way,
/// in one source, replaces inline definitions that every including file would initialise itself.
#define KAV_MADE_FIRST [[gnu::init_priority(101)]]
