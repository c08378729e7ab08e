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

# A page draws on every core only where the browser gives it shared memory
# (the page served cross-origin isolated), so every program is built twice:
# with threads, and on the page's one thread; make web builds both trees.
option(ZOLT_WEB_THREADS "pages with worker threads (else one thread)" ON)
set(ZOLT_WEB_PAGES_DIR ${CMAKE_BINARY_DIR} CACHE PATH "where the pages go (<dir>/<program>/)")
add_library(Threads::Threads INTERFACE IMPORTED)
if(ZOLT_WEB_THREADS)
  add_compile_options(-pthread)
  # The renderer's band workers, one a further core, are started with the
  # page: its main thread cannot wait for a worker to start.
  set(web_thread_options -pthread -sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency-1
      -sENVIRONMENT=web,worker -Wno-pthreads-mem-growth)
  set(web_variant_dir "")
else()
  # The band workers stay on the caller's thread.
  set(web_thread_options -sENVIRONMENT=web)
  set(web_variant_dir /single)
endif()

set(ZOLT_LIBRARY_TYPE STATIC)

# Every program is linked with the engine in one module; the blocking message
# loop keeps its shape by Asyncify, which lets it yield to the browser.
add_compile_options(-msimd128)
set(ZOLT_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/platform/web)
# Functions Asyncify would take as able to yield, for they call through
# pointers or wait on other threads: none of them ever reaches a yield, and
# every caller would pay for unwinding that never happens.
set(never_yield dlmalloc dlfree dlrealloc dlcalloc "operator new*" "platform::GetSettings*"
    "platform::(anonymous namespace)::Workers::*")
if(ZOLT_WEB_THREADS)
  list(APPEND never_yield __cxa_guard_acquire __cxa_guard_release __lock __unlock __wait
       __timedwait __timedwait_cp emscripten_futex_wait
       emscripten_futex_wake __pthread_mutex_lock __pthread_mutex_unlock __pthread_mutex_trylock
       "pthread_cond_*" "std::__2::mutex::*"
       "std::__2::condition_variable::*" "std::__2::__libcpp_condvar_*")
endif()
list(JOIN never_yield "\n" never_yield)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/never_yield.txt CONTENT "${never_yield}\n")
set(ZOLT_WEB_LINK_OPTIONS
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1
  # The web host's own ways to yield (host/web/web_host.cpp).
  -sASYNCIFY_IMPORTS=[WaitForAnimationFrame,YieldToBrowser]
  -sASYNCIFY_REMOVE=@${CMAKE_BINARY_DIR}/never_yield.txt
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  ${web_thread_options}
  -sEXPORTED_RUNTIME_METHODS=[ENV,FS]
  -sFORCE_FILESYSTEM=1)

# zolt_web_page(<target> <data folder> [<file> ...]): the program becomes a
# page, <pages>/<target>/index.html. It loads index.js (with index.wasm,
# index.worker.js and index.data: the data folder, or only the files named in
# it, preloaded into the browser's file system as /game, the current directory
# when the program starts) where the page is cross-origin isolated, and the
# one-thread build in single/ elsewhere.
function(zolt_web_page target data_dir)
  set(preload "")
  foreach(file ${ARGN})
    list(APPEND preload "SHELL:--preload-file \"${data_dir}/${file}@/game/${file}\"")
  endforeach()
  if(NOT ARGN)
    set(preload "SHELL:--preload-file \"${data_dir}@/game\"")
  endif()
  set(page_dir ${ZOLT_WEB_PAGES_DIR}/${target})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${page_dir}${web_variant_dir}
    OUTPUT_NAME index SUFFIX .js
    LINK_DEPENDS "${ZOLT_WEB_PAGE_DIR}/pre.js;${CMAKE_BINARY_DIR}/never_yield.txt")
  target_link_options(${target} PRIVATE ${ZOLT_WEB_LINK_OPTIONS}
    --pre-js ${ZOLT_WEB_PAGE_DIR}/pre.js ${preload})
  configure_file(${ZOLT_WEB_PAGE_DIR}/index.html ${page_dir}/index.html COPYONLY)
endfunction()

# A game of one's own as a page: ZOLT_WEB_GAME names its folder, whose .cpp
# files are the program and whose data/ folder is preloaded as its current
# directory; the page is <pages>/<folder's name>/index.html (make web GAME=...).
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
