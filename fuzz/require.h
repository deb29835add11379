#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant stops the fuzzer with a finding.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}
