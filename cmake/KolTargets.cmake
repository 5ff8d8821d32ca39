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

# The framework's headers are most of every translation unit: parse them once per target.
function(kol_use_framework_pch target)
  target_precompile_headers(${target} PRIVATE
    <juce_audio_processors/juce_audio_processors.h>
    <juce_dsp/juce_dsp.h>)
endfunction()
