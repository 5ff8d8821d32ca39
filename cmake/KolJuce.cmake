# JUCE's modules, compiled once into one static library that every target links.
# The library re-exports the modules' include directories and compile definitions,
# so the project's own libraries, the plug-ins and the tests see the same settings.

add_library(kol_juce STATIC)

target_link_libraries(kol_juce
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::juce_audio_basics
    juce::juce_audio_processors
    juce::juce_dsp
  PUBLIC
    juce::juce_recommended_config_flags)

target_compile_definitions(kol_juce
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_STANDALONE_APPLICATION=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_USE_XSHM=1
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_VST=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    # The parameter IDs are the ones saved projects and host automation know, and none of the
    # deliverables is built for the one plug-in format that limits an ID's length: debug builds
    # leave out the framework's check of that limit.
    JUCE_DISABLE_CAUTIOUS_PARAMETER_ID_CHECKING=1)

target_include_directories(kol_juce INTERFACE
  $<TARGET_PROPERTY:kol_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(kol_juce INTERFACE
  $<TARGET_PROPERTY:kol_juce,COMPILE_DEFINITIONS>)

# Debian's JUCE uses the system's image, font and compression libraries; they have
# to follow the static library on every link line.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KOL_SYSLIBS REQUIRED IMPORTED_TARGET freetype2 fontconfig libpng zlib)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(kol_juce PUBLIC PkgConfig::KOL_SYSLIBS JPEG::JPEG Threads::Threads ${CMAKE_DL_LIBS} rt)

# Under the address and undefined-behaviour sanitizers, the framework's known, harmless faults
# listed in JuceSanitizer.ignore are left out of the checks.
if(KOL_SANITIZER STREQUAL "asan" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(kol_juce PRIVATE "-fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/JuceSanitizer.ignore")
endif()
