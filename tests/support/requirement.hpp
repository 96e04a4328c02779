#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Under CI every tool, font and server the suite needs comes from the
// project's own set-up script, so a missing one means that script is broken:
// there it fails the test. On a developer's machine it stays a skip.
inline bool requirements_enforced() {
    const char* value = std::getenv("TARVIK_REQUIRE_ALL");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

// Use in a test body (or SetUp) where a tool, font or server is missing;
// `what` streams into the message: name the thing and the package that has it.
#define TARVIK_MISSING(what)                                         \
    do {                                                             \
        if (requirements_enforced()) {                               \
            GTEST_FAIL() << "missing under CI: " << what;            \
        } else {                                                     \
            GTEST_SKIP() << what;                                    \
        }                                                            \
    } while (0)
