# Small helpers shared by every target of the project.

# Strict warnings and reproducible floating point, on our own targets only.
function(vantorra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -ffp-contract=off)
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

function(vantorra_optional_subdirectory dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# A GoogleTest executable whose cases are registered one by one with ctest.
#   vantorra_add_gtest(NAME <name> SOURCES <files...> LIBS <targets...>)
# Tests find the compiled assets through VANTORRA_ASSETS and the source tree through VANTORRA_SOURCE_DIR.
function(vantorra_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${T_NAME} ${T_SOURCES})
  vantorra_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    VANTORRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VANTORRA_TEST_ASSETS="${VANTORRA_ASSET_DIR}")
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "VANTORRA_ASSETS=${VANTORRA_ASSET_DIR};VANTORRA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# Asset generators (art and audio) register themselves here; the asset compiler runs after all of them.
function(vantorra_add_asset_step target)
  set_property(GLOBAL APPEND PROPERTY VANTORRA_ASSET_STEPS ${target})
endfunction()

function(vantorra_finish_asset_build)
  get_property(steps GLOBAL PROPERTY VANTORRA_ASSET_STEPS)
  if(TARGET vantorra-assets)
    add_custom_target(assets ALL
      COMMAND vantorra-assets build --src ${CMAKE_SOURCE_DIR}/assets --src ${VANTORRA_GEN_DIR} --out ${VANTORRA_ASSET_DIR}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      USES_TERMINAL
      COMMENT "Compiling assets into ${VANTORRA_ASSET_DIR}")
    add_dependencies(assets vantorra-assets)
    foreach(step IN LISTS steps)
      add_dependencies(assets ${step})
    endforeach()
  elseif(steps)
    add_custom_target(assets ALL)
    add_dependencies(assets ${steps})
  endif()
endfunction()
