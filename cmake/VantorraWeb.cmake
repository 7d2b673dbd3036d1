# The browser build, configured with emcmake (see `make web`): the engine with its browser backends,
# the game, and the web host, linked into BUILD/web/index.{html,js,wasm,data}.
#   VANTORRA_WEB_DEPS  the prefix that scripts/install-web-deps.sh built Box2D, pugixml and zlib
#                      into (static wasm libraries with their CMake package files)
#   VANTORRA_ASSET_DIR the compiled assets of the native build, packed into the page's data file
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "VANTORRA_WEB needs emscripten's toolchain: configure with emcmake (make web)")
endif()
set(VANTORRA_WEB_DEPS "${CMAKE_BINARY_DIR}/../web-deps/prefix" CACHE PATH "Box2D, pugixml and zlib built for wasm")
get_filename_component(VANTORRA_WEB_DEPS "${VANTORRA_WEB_DEPS}" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH ${VANTORRA_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${VANTORRA_WEB_DEPS})
set(ZLIB_ROOT ${VANTORRA_WEB_DEPS})

# C++ exceptions must be switched on for every compile and the link alike.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Which of the engine's backends the page uses: everything that needs no SDL or FFmpeg, plus the
# stb_image picture decoder and the Web Audio sound backend.
function(vantorra_web_engine_backends var)
  set(sources ${${var}})
  list(FILTER sources EXCLUDE REGEX "/backends/(sdl/|audio/(ffmpeg|mixer)|image/sdl_|gles2/egl_)")
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

add_subdirectory(engine)
target_include_directories(engine PRIVATE /usr/include/stb)
vantorra_optional_subdirectory(Classes)
add_subdirectory(hosts/web)
add_subdirectory(tests/web)
