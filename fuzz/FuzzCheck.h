#pragma once
// What a harness asserts about the code under test: a broken promise is a crash the fuzzer
// keeps, with the reason on stderr.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what)                                                  \
    do {                                                                             \
        if (!(condition)) {                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", what, #condition); \
            std::abort();                                                            \
        }                                                                            \
    } while (false)
