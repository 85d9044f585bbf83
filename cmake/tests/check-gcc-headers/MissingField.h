#pragma once

// The check's own fixture: GCC warns that `b` is left out (-Wmissing-field-initializers), which
// clang does not.
struct TwoFields {
    int a;
    int b;
};

inline TwoFields firstOnly() { return {.a = 1}; }
