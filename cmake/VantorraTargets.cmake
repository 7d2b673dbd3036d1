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
# Helpers shared by several suites live in tests/support/. Tests find the compiled assets through VANTORRA_ASSETS and the source tree through VANTORRA_SOURCE_DIR.
function(vantorra_add_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(${T_NAME} ${T_SOURCES})
  vantorra_target_defaults(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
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

# One library per game subsystem, so that the build keeps the subsystems apart.
#   vantorra_subsystem(<name> [FOLDER <dir>] [FILES <stems...>] [USES <subsystems...>])
# The target `vantorra_<name>` is built from Classes/<dir>/ (dir defaults to name): from the files named by
# FILES (stems, without .h/.cpp), or else from every file of the folder that no earlier target of
# the same folder claimed. Its headers are seen as "<dir>/<file>.h" by itself and by the targets
# that USE it, and by no one else: each target gets an include folder of its own holding links to
# exactly its headers, so an include of a subsystem that is not in USES fails to compile.
# USES names subsystems declared earlier (the declaration order is the layer order, from the
# bottom up); it is linked PRIVATE, so a target lists every subsystem whose headers it includes,
# also through another subsystem's headers. The engine, Box2D and pugixml are open to all.
# AWAITS names subsystems above it that it still reaches into: a crossing waiting to be undone.
function(vantorra_subsystem name)
  cmake_parse_arguments(S "" "FOLDER" "FILES;USES;AWAITS" ${ARGN})
  if(NOT S_FOLDER)
    set(S_FOLDER ${name})
  endif()
  set(dir ${VANTORRA_CLASSES_DIR}/${S_FOLDER})
  get_property(declared GLOBAL PROPERTY VANTORRA_SUBSYSTEMS)
  foreach(dep IN LISTS S_USES)
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "subsystem ${name} uses ${dep}, which is not declared below it")
    endif()
  endforeach()

  get_property(claimed GLOBAL PROPERTY VANTORRA_CLAIMED_${S_FOLDER})
  set(files "")
  if(S_FILES)
    foreach(stem IN LISTS S_FILES)
      foreach(ext h cpp)
        if(EXISTS ${dir}/${stem}.${ext})
          list(APPEND files ${dir}/${stem}.${ext})
        endif()
      endforeach()
    endforeach()
  else()
    file(GLOB files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
    list(REMOVE_ITEM files ${claimed} "")
  endif()
  set_property(GLOBAL APPEND PROPERTY VANTORRA_CLAIMED_${S_FOLDER} ${files})

  # The target's own include folder: one link per header, under the folder's name.
  set(inc ${CMAKE_BINARY_DIR}/subsystems/${name})
  file(REMOVE_RECURSE ${inc})
  file(MAKE_DIRECTORY ${inc}/${S_FOLDER})
  set(sources "")
  foreach(f IN LISTS files)
    get_filename_component(leaf ${f} NAME)
    if(f MATCHES "\\.h$")
      file(CREATE_LINK ${f} ${inc}/${S_FOLDER}/${leaf} SYMBOLIC)
    else()
      list(APPEND sources ${f})
    endif()
  endforeach()

  set(target vantorra_${name})
  list(TRANSFORM S_USES PREPEND vantorra_ OUTPUT_VARIABLE uses)
  list(TRANSFORM S_AWAITS PREPEND vantorra_ OUTPUT_VARIABLE awaits)
  if(sources)
    add_library(${target} STATIC ${sources})
    vantorra_target_defaults(${target})
    target_include_directories(${target} PUBLIC ${inc})
    target_link_libraries(${target} PUBLIC engine box2d::box2d pugixml::pugixml PRIVATE ${uses} ${awaits})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${inc})
    target_link_libraries(${target} INTERFACE engine box2d::box2d pugixml::pugixml ${uses} ${awaits})
  endif()
  set_property(GLOBAL APPEND PROPERTY VANTORRA_SUBSYSTEMS ${name})
  set(all_uses ${S_USES} ${S_AWAITS})
  string(REPLACE ";" "," uses_text "${all_uses}")
  set(file_text "")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel ${VANTORRA_CLASSES_DIR} ${f})
    string(APPEND file_text " ${rel}")
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY VANTORRA_SUBSYSTEM_TABLE "${name} uses ${uses_text}:${file_text}\n")
endfunction()

# After the last subsystem: `game`, the library hosts, tools and tests link, with every subsystem,
# and the table the layering test checks includes against (build/subsystems.txt: one line per
# subsystem, bottom first: "<name> uses <a>,<b>: <its files>").
function(vantorra_finish_subsystems)
  get_property(declared GLOBAL PROPERTY VANTORRA_SUBSYSTEMS)
  list(TRANSFORM declared PREPEND vantorra_ OUTPUT_VARIABLE targets)
  add_library(game INTERFACE)
  target_link_libraries(game INTERFACE ${targets})
  get_property(table GLOBAL PROPERTY VANTORRA_SUBSYSTEM_TABLE)
  file(WRITE ${CMAKE_BINARY_DIR}/subsystems.txt "${table}")
endfunction()
