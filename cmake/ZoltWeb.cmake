# The web build, configured by emcmake (Debian's emscripten): every demo becomes
# a page with its data folder preloaded. Only header-only parts of Debian's
# packages are used (Highway, stb_image); the pictures, sounds and font come from
# a native build's generators (ZOLT_NATIVE_ASSETS_DIR), which cannot run here.
set(ZOLT_TESTS OFF CACHE BOOL "" FORCE)
set(ZOLT_BENCH OFF CACHE BOOL "" FORCE)
set(ZOLT_NATIVE_ASSETS_DIR "" CACHE PATH "assets made by a native build (build/assets)")
if(NOT EXISTS "${ZOLT_NATIVE_ASSETS_DIR}/Arial32.tga")
  message(FATAL_ERROR "ZOLT_NATIVE_ASSETS_DIR: no generated assets in '${ZOLT_NATIVE_ASSETS_DIR}' "
                      "(build a native tree first: make build)")
endif()
set(ZOLT_ASSETS_DIR ${ZOLT_NATIVE_ASSETS_DIR} CACHE INTERNAL "generated pictures, sounds and font")

# The system's include folder also holds the host's C library, which must not
# reach the web compiler: each header-only package gets a folder of its own.
set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(package hwy stb)
  if(NOT EXISTS /usr/include/${package})
    message(FATAL_ERROR "no /usr/include/${package}: install libhwy-dev and libstb-dev")
  endif()
  file(CREATE_LINK /usr/include/${package} ${web_headers}/${package} SYMBOLIC)
endforeach()

# Highway for the one instruction set compiled for (WebAssembly SIMD), with no
# run-time dispatch and so none of libhwy's compiled code.
add_library(hwy::hwy INTERFACE IMPORTED)
target_include_directories(hwy::hwy SYSTEM INTERFACE ${web_headers})
target_compile_definitions(hwy::hwy INTERFACE HWY_COMPILE_ONLY_STATIC=1)
target_compile_options(hwy::hwy INTERFACE -msimd128)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${web_headers}/stb)
# One thread: the renderer's band workers stay on the caller's.
add_library(Threads::Threads INTERFACE IMPORTED)

set(ZOLT_LIBRARY_TYPE STATIC)

# Every program is linked with the engine in one module; the blocking message
# loop keeps its shape by Asyncify, which lets it yield to the browser.
add_compile_options(-msimd128)
set(ZOLT_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1
  # The web host's own ways to yield (host/web/web_host.cpp).
  -sASYNCIFY_IMPORTS=[WaitForAnimationFrame,YieldToBrowser]
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=[ENV,FS]
  -sFORCE_FILESYSTEM=1)
set(ZOLT_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/platform/web)

# zolt_web_page(<target> <data folder>): the program becomes a page,
# <build>/<target>/index.html with index.js, index.wasm and index.data (the data
# folder, preloaded into the browser's file system as /game, the current
# directory when the program starts).
function(zolt_web_page target data_dir)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${target}
    OUTPUT_NAME index SUFFIX .html
    LINK_DEPENDS "${ZOLT_WEB_PAGE_DIR}/shell.html;${ZOLT_WEB_PAGE_DIR}/pre.js")
  target_link_options(${target} PRIVATE ${ZOLT_WEB_LINK_OPTIONS}
    --shell-file ${ZOLT_WEB_PAGE_DIR}/shell.html
    --pre-js ${ZOLT_WEB_PAGE_DIR}/pre.js
    --preload-file ${data_dir}@/game)
endfunction()

# A game of one's own as a page: ZOLT_WEB_GAME names its folder, whose .cpp
# files are the program and whose data/ folder is preloaded as its current
# directory; the page is <build>/<folder's name>/index.html (make web GAME=...).
set(ZOLT_WEB_GAME "" CACHE PATH "a game's folder to build as a page too")
function(zolt_web_game dir)
  get_filename_component(name ${dir} NAME)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources OR NOT IS_DIRECTORY ${dir}/data)
    message(FATAL_ERROR "ZOLT_WEB_GAME: ${dir} needs .cpp files and a data/ folder")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE zolt_main zolt)
  zolt_web_page(${name} ${dir}/data)
endfunction()
