# Sanitizer builds. Each applies to every target, the plug-in included, and
# belongs in its own build directory:
#   -DTARVIK_SANITIZE=address,undefined   (AddressSanitizer, LeakSanitizer, UBSan)
#   -DTARVIK_TSAN=ON                      (ThreadSanitizer, same as -DTARVIK_SANITIZE=thread)
# UBSan findings stop the program, so they fail the test that hit them.
set(TARVIK_SANITIZE "" CACHE STRING "Comma-separated -fsanitize= list for the whole tree (empty: none)")
option(TARVIK_TSAN "Build with ThreadSanitizer (for the lock-free bridge tests)" OFF)

set(LC_SANITIZE "${TARVIK_SANITIZE}")
if(TARVIK_TSAN)
  if(LC_SANITIZE STREQUAL "")
    set(LC_SANITIZE "thread")
  else()
    string(APPEND LC_SANITIZE ",thread")
  endif()
endif()

if(NOT LC_SANITIZE STREQUAL "")
  # No -g by default: it costs a quarter more compile time; configure with
  # RelWithDebInfo for file and line numbers in the reports.
  add_compile_options(-fsanitize=${LC_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LC_SANITIZE})
  if(LC_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
    add_link_options(-fno-sanitize-recover=undefined)
  endif()
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized -Wno-array-bounds)
  endif()
endif()
