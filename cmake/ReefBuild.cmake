# Shared build settings: warnings, sanitizers, ccache and the helpers every area uses.
find_program(REEF_CCACHE ccache)
if(REEF_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${REEF_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${REEF_CCACHE})
endif()

add_library(reef_warnings INTERFACE)
target_compile_options(reef_warnings INTERFACE -Wall -Wextra $<$<BOOL:${REEF_WERROR}>:-Werror>)

if(REEF_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12 reports false "maybe uninitialized" inside libstdc++ (std::function, std::regex) when
  # the sanitizers instrument optimised code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(REEF_FUZZ)
  # Coverage for the fuzzer in every library it reaches.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_package(PkgConfig REQUIRED)

# reef_area(NAME SOURCES... [LIBS ...]): one shared library per engine or game area. Component
# types register themselves from static initialisers; a shared library always runs them, so a
# program gets every type of every area it links.
# The web build makes static libraries instead and links them whole (cmake/ReefWeb.cmake).
set(REEF_AREA_KIND SHARED)
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/ReefWeb.cmake)
else()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(LINKER:--no-as-needed)
endif()
function(reef_area name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${REEF_AREA_KIND} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE reef_warnings)
  set_property(GLOBAL APPEND PROPERTY REEF_AREAS ${name})
endfunction()

# Links every area, so that all registered types are present.
function(reef_link_game target)
  get_property(areas GLOBAL PROPERTY REEF_AREAS)
  target_link_libraries(${target} PRIVATE ${areas})
  if(REEF_AREA_KIND STREQUAL "STATIC")
    # Nothing refers to a self-registering type's object file, so the linker would drop it.
    set(files)
    foreach(area ${areas})
      list(APPEND files "$<TARGET_FILE:${area}>")
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  endif()
endfunction()

# reef_test(NAME SOURCES ... LIBS ...): a GoogleTest program run by CTest.
function(reef_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock reef_warnings ${T_LIBS})
  target_compile_definitions(${name} PRIVATE REEF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test environment rides on the launcher: a list given to gtest_discover_tests' PROPERTIES
  # would keep only its first entry.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${REEF_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
