# kol_add_vst3(<target> NAME <display name> CODE <4 chars> SOURCES <files> LINK <libs>
#              [DEFINES <extra definitions>])
#
# One VST3 deliverable: a thin shared module that holds the framework's VST3 client
# (which carries the plug-in's identity, so it is compiled per deliverable), the
# deliverable's entry point and nothing else; the DSP, presets, panels and JUCE
# itself come from the shared static libraries. The bundle is laid out as a VST3
# host expects: <NAME>.vst3/Contents/x86_64-linux/<NAME>.so

set(KOL_VENDOR "Kolva")
set(KOL_MANUFACTURER_CODE "Kolv")
set(KOL_VERSION "0.1.0")
set(KOL_VST3_OUTPUT_DIR "${PROJECT_BINARY_DIR}/VST3")
set(KOL_ALL_VST3_BUNDLES "" CACHE INTERNAL "")

function(kol_fourcc_hex code out_var)
  string(HEX "${code}" hex)
  set(${out_var} "0x${hex}" PARENT_SCOPE)
endfunction()

# The VST3 entry point shared by every deliverable (the framework's own is renamed so that
# ours can wrap its factory).
add_library(kol_vst3_entry OBJECT "${PROJECT_SOURCE_DIR}/plugins/vst3/EntryPoint.cpp")
target_link_libraries(kol_vst3_entry PRIVATE kol_juce kol_vst3_state)
# The check of the framework's state trailer, which the entry point applies to every restore.
add_library(kol_vst3_state STATIC "${PROJECT_SOURCE_DIR}/plugins/vst3/StateTrailerCheck.cpp")
target_include_directories(kol_vst3_state PUBLIC "${PROJECT_SOURCE_DIR}")
target_link_libraries(kol_vst3_state PRIVATE kol_warnings)

function(kol_add_vst3 target)
  cmake_parse_arguments(ARG "" "NAME;CODE" "SOURCES;LINK;DEFINES" ${ARGN})
  kol_fourcc_hex("${KOL_MANUFACTURER_CODE}" manufacturer_hex)
  kol_fourcc_hex("${ARG_CODE}" plugin_hex)

  set(client "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
  add_library(${target} MODULE
    ${ARG_SOURCES}
    "${client}/juce_audio_plugin_client_VST3.cpp"
    "${client}/juce_audio_plugin_client_utils.cpp")

  target_link_libraries(${target} PRIVATE ${ARG_LINK} kol_vst3_entry kol_vst3_state kol_juce)
  set_source_files_properties("${client}/juce_audio_plugin_client_VST3.cpp" PROPERTIES
    COMPILE_DEFINITIONS "GetPluginFactory=kolFrameworkPluginFactory")
  target_link_options(${target} PRIVATE "-Wl,--exclude-libs,ALL")
  if(NOT KOL_SANITIZER)
    # A sanitized module takes its runtime from the executable that loads it.
    target_link_options(${target} PRIVATE "-Wl,--no-undefined")
  else()
    # The framework's client holds a thread-local flag. In a loaded module that is dynamic TLS,
    # which glibc 2.34 and later allocate with malloc; clang 14's sanitizer runtime guesses the
    # block's extent from the 16 bytes before it whenever the block starts 16 bytes into a page,
    # reads the allocator's chunk header there as a bogus range, and the leak checker's tracer
    # crashes scanning it at exit (about one run in five). The initial-exec model puts the flag
    # into the static TLS reserve instead, which every thread's scan covers as it should.
    target_compile_options(${target} PRIVATE -ftls-model=initial-exec)
  endif()
  target_compile_definitions(${target} PRIVATE
    ${ARG_DEFINES}
    JUCE_MODULE_AVAILABLE_juce_audio_plugin_client=1
    JUCE_SHARED_CODE=0
    JucePlugin_Build_VST3=1
    JucePlugin_Build_VST=0
    JucePlugin_Build_AU=0
    JucePlugin_Build_AUv3=0
    JucePlugin_Build_AAX=0
    JucePlugin_Build_Standalone=0
    JucePlugin_Build_Unity=0
    JucePlugin_Build_LV2=0
    JucePlugin_Enable_IAA=0
    JucePlugin_Enable_ARA=0
    JucePlugin_IsSynth=0
    JucePlugin_WantsMidiInput=0
    JucePlugin_ProducesMidiOutput=0
    JucePlugin_IsMidiEffect=0
    JucePlugin_EditorRequiresKeyboardFocus=0
    JucePlugin_ManufacturerCode=${manufacturer_hex}
    JucePlugin_PluginCode=${plugin_hex}
    JucePlugin_Manufacturer="${KOL_VENDOR}"
    JucePlugin_ManufacturerWebsite=""
    JucePlugin_ManufacturerEmail=""
    JucePlugin_Name="${ARG_NAME}"
    JucePlugin_Desc="${ARG_NAME}"
    JucePlugin_Version=${KOL_VERSION}
    JucePlugin_VersionString="${KOL_VERSION}"
    JucePlugin_VersionCode=0x100
    JucePlugin_VSTUniqueID=JucePlugin_PluginCode
    JucePlugin_VSTCategory=kPlugCategEffect
    JucePlugin_Vst3Category="Fx"
    JucePlugin_Vst3ComponentFlags=0
    JucePlugin_AUMainType=0
    JucePlugin_AUSubType=JucePlugin_PluginCode
    JucePlugin_AUExportPrefix=KolvAU
    JucePlugin_AUExportPrefixQuoted="KolvAU"
    JucePlugin_AUManufacturerCode=JucePlugin_ManufacturerCode
    JucePlugin_CFBundleIdentifier=com.kolva.kolvarium
    JucePlugin_VSTNumMidiInputs=16
    JucePlugin_VSTNumMidiOutputs=16)

  set(bundle "${KOL_VST3_OUTPUT_DIR}/${ARG_NAME}.vst3")
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${ARG_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${bundle}/Contents/x86_64-linux")

  set(KOL_ALL_VST3_BUNDLES "${KOL_ALL_VST3_BUNDLES};${bundle}" CACHE INTERNAL "")
  set_property(GLOBAL APPEND PROPERTY KOL_VST3_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY KOL_VST3_NAMES "${ARG_NAME}")
endfunction()

# kol_knows_deliverables(<target>): gives the target KOL_DELIVERABLE_NAMES, the display names of
# every deliverable declared so far with "|" between them, so that code which goes through
# every bundle knows which ones must be there.
function(kol_knows_deliverables target)
  get_property(names GLOBAL PROPERTY KOL_VST3_NAMES)
  string(JOIN "|" joined ${names})
  target_compile_definitions(${target} PRIVATE KOL_DELIVERABLE_NAMES="${joined}")
endfunction()
