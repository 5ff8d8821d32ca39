# Settings shared by the project's own libraries and executables.

add_library(kol_warnings INTERFACE)
target_link_libraries(kol_warnings INTERFACE juce::juce_recommended_warning_flags)

# kol_add_library(name dir): one static library per subsystem folder, from every
# source file in it (sub-folders included).
function(kol_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} kol_juce PRIVATE kol_warnings)
  kol_use_framework_pch(${name})
endfunction()

# The framework's headers are most of every translation unit: parse them once for the whole
# tree. Libraries are compiled position-independent and executables as position-independent
# executables, which a precompiled header must match, so there is one header for each kind,
# built by a target of that kind with the settings every target shares, and reused by every
# library and executable (one header per target would take about 300 MB of disk and half a
# minute of compiling each).
set(KOL_FRAMEWORK_HEADERS <juce_audio_processors/juce_audio_processors.h> <juce_dsp/juce_dsp.h>)
add_library(kol_framework_pch STATIC "${CMAKE_CURRENT_LIST_DIR}/FrameworkHeaders.cpp")
target_link_libraries(kol_framework_pch PUBLIC kol_juce PRIVATE kol_warnings)
target_precompile_headers(kol_framework_pch PRIVATE ${KOL_FRAMEWORK_HEADERS})
add_executable(kol_framework_pch_exe "${CMAKE_CURRENT_LIST_DIR}/FrameworkHeadersMain.cpp")
target_link_libraries(kol_framework_pch_exe PRIVATE kol_juce kol_warnings)
target_precompile_headers(kol_framework_pch_exe PRIVATE ${KOL_FRAMEWORK_HEADERS})

function(kol_use_framework_pch target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM kol_framework_pch_exe)
  else()
    target_precompile_headers(${target} REUSE_FROM kol_framework_pch)
  endif()
endfunction()
