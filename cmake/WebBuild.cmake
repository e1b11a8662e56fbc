# The browser build (Debian's emscripten): what the desktop build finds as packages, made here.
#
# glm, nlohmann/json, {fmt} and stb are header-only for this build, taken from the host's Debian
# packages: their folders are linked into one folder of the build tree, so that the compiler sees
# them and not the rest of the host's /usr/include, whose C library headers are not the browser's.
# The standard library shims in compat/emscripten come first on the include path, for this build
# alone.
set(VELMORA_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the host's header-only libraries are")
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(library glm nlohmann fmt stb)
    if(NOT IS_DIRECTORY ${VELMORA_HOST_INCLUDE_DIR}/${library})
        message(FATAL_ERROR "the browser build needs ${VELMORA_HOST_INCLUDE_DIR}/${library} (scripts/setup.sh installs it)")
    endif()
    file(CREATE_LINK ${VELMORA_HOST_INCLUDE_DIR}/${library} ${host_headers}/${library} SYMBOLIC)
endforeach()

include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/compat/emscripten)

add_library(velmora_host_headers INTERFACE)
target_include_directories(velmora_host_headers SYSTEM INTERFACE ${host_headers})
add_library(glm::glm ALIAS velmora_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS velmora_host_headers)
add_library(velmora_fmt INTERFACE)
target_link_libraries(velmora_fmt INTERFACE velmora_host_headers)
target_compile_definitions(velmora_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS velmora_fmt)
# The page runs on the browser's one thread (see engine/core/WorkerLaunch.h).
add_library(Threads::Threads INTERFACE IMPORTED)
set(STB_INCLUDE_DIR ${host_headers})
