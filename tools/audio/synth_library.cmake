# The synthesiser library, shared by the vantorra-synth tool and the audio tests (which also
# build it in the sanitizer pass, where tools/ is left out).
if(NOT TARGET vantorra_synth)
  set(_synth_dir ${CMAKE_CURRENT_LIST_DIR})
  add_library(vantorra_synth STATIC
    ${_synth_dir}/dsp.cpp
    ${_synth_dir}/recipe.cpp
    ${_synth_dir}/render.cpp
    ${_synth_dir}/encode.cpp
    ${_synth_dir}/build.cpp)
  target_include_directories(vantorra_synth PUBLIC ${_synth_dir})
  find_package(Threads REQUIRED)
  target_link_libraries(vantorra_synth PUBLIC Threads::Threads)
  vantorra_target_defaults(vantorra_synth)
endif()
