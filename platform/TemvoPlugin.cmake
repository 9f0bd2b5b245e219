# Helpers that every plug-in directory uses: GLSL joining and the plug-in library itself.

set(TEMVO_SHADER_DIR ${CMAKE_SOURCE_DIR}/shaders)
set(TEMVO_EXPORTS_MAP ${CMAKE_SOURCE_DIR}/platform/exports.map)
set(TEMVO_GLSL_CHECK ${CMAKE_SOURCE_DIR}/scripts/check-glsl)
set(TEMVO_PLUGIN_DIR ${CMAKE_BINARY_DIR}/plugins)
set(TEMVO_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/test-plugins)
# Shared GLSL, also in topic folders (included as "sdf/sdBox.glsl" etc.).
file(GLOB_RECURSE TEMVO_SHARED_GLSL CONFIGURE_DEPENDS ${TEMVO_SHADER_DIR}/*.glsl)

# temvo_join_glsl(<header> <glsl-dir> [SOURCE <cpp>] [DEFINES <name>...] PROGRAMS <file>...)
# Joins each program file with the shared GLSL it includes into a C++ constant glsl::<name>,
# with a #define of each of DEFINES after its #version.
function(temvo_join_glsl header glslDir)
  cmake_parse_arguments(J "" "SOURCE" "PROGRAMS;DEFINES" ${ARGN})
  set(outputs ${header})
  set(sourceArgs)
  foreach(define ${J_DEFINES})
    list(APPEND sourceArgs -D ${define})
  endforeach()
  if(J_SOURCE)
    list(APPEND outputs ${J_SOURCE})
    list(APPEND sourceArgs --source ${J_SOURCE})
  endif()
  set(entries)
  foreach(file ${J_PROGRAMS})
    get_filename_component(path ${file} ABSOLUTE)
    list(APPEND entries ${path})
  endforeach()
  file(GLOB localGlsl CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.glsl)
  add_custom_command(OUTPUT ${outputs}
    COMMAND glsl_join --header ${header} ${sourceArgs} --glsl-dir ${glslDir} -I ${TEMVO_SHADER_DIR} ${entries}
    DEPENDS glsl_join ${entries} ${TEMVO_SHARED_GLSL} ${localGlsl}
    COMMENT "Joining GLSL into ${header}"
    VERBATIM)
endfunction()

# temvo_add_plugin(<Name> SOURCES <file>... [SHADERS <file>...] [LIBRARIES <lib>...]
#                  [DEFINITIONS <def>...] [TEST_ONLY])
# Builds <Name>.so exporting only plugMain and SetLogCallback. Its programs are reachable as
# glsl::<fileStem> through "Shaders.h"; every joined program of a plug-in that is not TEST_ONLY
# is checked by the GLSL reference compiler in the test suite. A plug-in that is not TEST_ONLY
# is also built as test-plugins/<Name>NanProbe.so, whose programs are joined with
# TEMVO_NAN_PROBE defined: its output clamps let a NaN through, so that tests can see one that
# the clamp would hide on the software renderer.
function(temvo_add_plugin name)
  cmake_parse_arguments(P "TEST_ONLY" "" "SOURCES;SHADERS;LIBRARIES;DEFINITIONS" ${ARGN})
  if(P_TEST_ONLY)
    temvo_plugin_library(${name} ${TEMVO_TEST_PLUGIN_DIR} "")
  else()
    temvo_plugin_library(${name} ${TEMVO_PLUGIN_DIR} "")
    if(P_SHADERS)
      add_test(NAME glsl.${name} COMMAND ${TEMVO_GLSL_CHECK} ${CMAKE_BINARY_DIR}/glsl/${name})
      temvo_plugin_library(${name}NanProbe ${TEMVO_TEST_PLUGIN_DIR} TEMVO_NAN_PROBE)
    endif()
  endif()
endfunction()

# The library of temvo_add_plugin, with the caller's arguments, into outputDir.
function(temvo_plugin_library name outputDir defines)
  add_library(${name} SHARED ${P_SOURCES})
  if(P_SHADERS)
    set(generated ${CMAKE_CURRENT_BINARY_DIR}/${name}.glsl)
    temvo_join_glsl(${generated}/Shaders.h ${CMAKE_BINARY_DIR}/glsl/${name}
      DEFINES ${defines} PROGRAMS ${P_SHADERS})
    target_sources(${name} PRIVATE ${generated}/Shaders.h)
    target_include_directories(${name} PRIVATE ${generated})
  endif()
  target_compile_definitions(${name} PRIVATE ${P_DEFINITIONS})
  target_link_libraries(${name} PRIVATE ${P_LIBRARIES} temvo_platform temvo_shaders)
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${TEMVO_EXPORTS_MAP} -Wl,--no-undefined
    -Wl,-u,plugMain -Wl,-u,SetLogCallback)
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${outputDir}
    LINK_DEPENDS ${TEMVO_EXPORTS_MAP})
endfunction()

# temvo_add_subdirectories(<glob>): every directory below the current one that matches the glob
# and has a CMakeLists.txt, in name order.
function(temvo_add_subdirectories pattern)
  file(GLOB dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
  foreach(dir ${dirs})
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
