#pragma once
// A broken property ends the run like a crash, naming the property, so libFuzzer keeps the
// input and the log says which promise it broke.
#include <cstdio>

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                     \
        }                                                                                         \
    } while (0)
