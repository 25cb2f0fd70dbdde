#pragma once
#include <cstdio>
#include <cstdlib>

// Stops the fuzzer with a message when a property of the code under test does not hold; the
// fuzzer keeps the input as a crash artefact.
#define FUZZ_CHECK(aCondition, aWhat)                                                                                                      \
    do {                                                                                                                                   \
        if (!(aCondition)) {                                                                                                               \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", aWhat, __FILE__, __LINE__);                                            \
            std::abort();                                                                                                                  \
        }                                                                                                                                  \
    } while (false)
