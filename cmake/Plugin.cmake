# lc_plugin(<target> SOURCES files... DEPS targets... EXPORTS <map> OUTPUT <name> SUFFIX <suffix>
#           DIRECTORY <dir> [INSTALL <dir>])
# One plug-in object as a host loads it, for every format: only what the
# exports map names leaves it. INSTALL puts the object itself into a folder
# hosts scan (a bundle format installs its whole folder instead).
function(lc_plugin target)
  cmake_parse_arguments(P "" "EXPORTS;OUTPUT;SUFFIX;DIRECTORY;INSTALL" "SOURCES;DEPS" ${ARGN})
  add_library(${target} MODULE ${P_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${P_OUTPUT}" PREFIX "" SUFFIX "${P_SUFFIX}"
    LIBRARY_OUTPUT_DIRECTORY "${P_DIRECTORY}")
  target_link_libraries(${target} PRIVATE ${P_DEPS})
  target_link_options(${target} PRIVATE "-Wl,--version-script=${P_EXPORTS}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${P_EXPORTS}")
  # The C++ runtime goes inside, so a host with an older libstdc++ can still load
  # us; its emergency exception pool is then ours to free when the host unloads us.
  # Sanitizer builds link it dynamically instead: their runtime must see the one
  # C++ runtime of the process, and leaves its own symbols for the host to bring.
  if(LC_SANITIZE STREQUAL "")
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/loomcanvas-plugin/runtime/static_runtime.cpp")
    target_link_options(${target} PRIVATE "-Wl,--no-undefined" -static-libstdc++ -static-libgcc)
  endif()
  if(P_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION "${P_INSTALL}")
  endif()
endfunction()
