# The browser build (emcmake): the libraries come from the prefix scripts/build-web-libs.sh made,
# never from the toolchain's own SDL2 port; nlohmann/json is the system's header-only copy.
set(QT_WEB_PREFIX "" CACHE PATH "The browser libraries' prefix, as printed by scripts/build-web-libs.sh")
if(NOT EXISTS "${QT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QT_WEB_PREFIX must name the prefix scripts/build-web-libs.sh built")
endif()

# Our SDL2 headers are passed with -I, so they come before the toolchain's own include/SDL.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${QT_WEB_PREFIX}/include/SDL2;${QT_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${QT_WEB_PREFIX}/lib/libSDL2_ttf.a;${QT_WEB_PREFIX}/lib/libSDL2_mixer.a;${QT_WEB_PREFIX}/lib/libSDL2_image.a;${QT_WEB_PREFIX}/lib/libharfbuzz.a;${QT_WEB_PREFIX}/lib/libfreetype.a;${QT_WEB_PREFIX}/lib/libSDL2.a")

# Only the json headers are copied: the whole of /usr/include would bring the host's C library.
file(COPY /usr/include/nlohmann DESTINATION "${CMAKE_BINARY_DIR}/include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/include")

# One thread: the page's main thread (no SharedArrayBuffer needed, so any static host serves it).
add_library(Threads::Threads INTERFACE IMPORTED)

# The loop catches what escapes a handler, so C++ exceptions must really be caught.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
