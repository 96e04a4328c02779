#pragma once

// The vector builds this CPU runs, SSE2 (the reference) first. A build the
// CPU lacks is the one gap a machine may honestly leave, so it is said in the
// test's output and recorded in its XML, never dropped in silence.

#include <qzr_free/dsp/vector_build.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

inline const char* vector_build_name(qzr_free::dsp::VectorBuild build) {
    switch (build) {
        case qzr_free::dsp::VectorBuild::Sse2: return "SSE2";
        case qzr_free::dsp::VectorBuild::Avx2: return "AVX2";
        case qzr_free::dsp::VectorBuild::Avx512: return "AVX-512";
    }
    return "?";
}

// Call from a test body: the builds to compare, each one this CPU lacks named.
inline std::vector<qzr_free::dsp::VectorBuild> runnable_vector_builds() {
    using qzr_free::dsp::VectorBuild;
    std::vector<VectorBuild> out;
    for (const VectorBuild b : {VectorBuild::Sse2, VectorBuild::Avx2, VectorBuild::Avx512}) {
        if (qzr_free::dsp::vector_build_available(b)) {
            out.push_back(b);
        } else {
            std::printf("%s build not checked on this CPU\n", vector_build_name(b));
            testing::Test::RecordProperty(std::string("unchecked_") + vector_build_name(b),
                                          "not checked on this CPU");
        }
    }
    return out;
}

}  // namespace
