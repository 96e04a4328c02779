# Fuzz targets. Each harness defines LLVMFuzzerTestOneInput and has a seed
# corpus checked in under tests/. The normal build links it with a small driver
# that replays the corpus, run by ctest, so a harness that stops building or
# crashes on a seed fails the build or the tests. With -DTARVIK_FUZZ=ON (clang
# only, what scripts/fuzz.sh configures) it is linked with libFuzzer instead,
# and every target is instrumented for coverage.
option(TARVIK_FUZZ "Link the fuzz targets with libFuzzer (clang; see scripts/fuzz.sh)" OFF)
if(TARVIK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TARVIK_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lc_fuzz(<name> SOURCE <harness.cpp> CORPUS <folder> DEPS targets...)
function(lc_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  if(TARVIK_FUZZ)
    add_executable(${name} "${F_SOURCE}")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} "${F_SOURCE}" "${PROJECT_SOURCE_DIR}/tests/support/fuzz_replay.cpp")
    add_test(NAME ${name}.replays_corpus COMMAND ${name} "${F_CORPUS}")
  endif()
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  set_property(GLOBAL APPEND PROPERTY LC_FUZZ_TARGETS "${name}")
  set_property(GLOBAL PROPERTY LC_FUZZ_CORPUS_${name} "${F_CORPUS}")
endfunction()

# Writes <build>/fuzz-targets.txt, one "<executable> <corpus folder>" per line,
# for scripts/fuzz.sh, and the `fuzz` target that builds them all.
function(lc_fuzz_manifest)
  get_property(targets GLOBAL PROPERTY LC_FUZZ_TARGETS)
  set(lines "")
  foreach(name ${targets})
    get_property(corpus GLOBAL PROPERTY LC_FUZZ_CORPUS_${name})
    string(APPEND lines "$<TARGET_FILE:${name}> ${corpus}\n")
  endforeach()
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/fuzz-targets.txt" CONTENT "${lines}")
  if(targets)
    add_custom_target(fuzz DEPENDS ${targets})
  endif()
endfunction()
