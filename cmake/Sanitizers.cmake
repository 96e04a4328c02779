  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  .  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  v  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  w  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  :  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  k  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  B  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  O  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  B  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  .  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  H  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  G  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  w  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  :  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  B  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  w  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  k  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  O  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  F  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  F  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  $  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  {  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  }  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  V  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Q  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  P  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  P  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ,  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  O  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Q  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  :  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  q  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  ;  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  g  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  w  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  W  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  .  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  $  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  {  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  }  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  k  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  $  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  {  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  }  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  M  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  H  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  v  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  k  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  v  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  =  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  #  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  v  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  h  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  r  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  .  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  M  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  K  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  X  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  X  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  C  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  O  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  M  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  P  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  I  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  D  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  S  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  T  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  R  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  E  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  Q  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  A  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  L  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  G  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  N  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  U  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  "  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  c  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  _  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  p  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  s  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  W  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  o  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  m  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  y  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  b  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  -  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  u  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  t  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  a  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  l  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  z  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
     # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  e  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  n  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  d  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  i  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  f  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  (  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  )  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  
  # GCC's flow warnings misfire on instrumented code (a memset bound of 2^64-4
  # inside vector::resize, values "maybe" left uninitialised).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-stringop-overflow -Wno-maybe-uninitialized)
  