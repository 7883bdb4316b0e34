# emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 () libsdl2-ttf=2.20.1+dfsg-2 -DSDL2_DIR=PREFIX/lib/cmake/SDL2 -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
# Written by QT_WEB_LIBS_SAVE_CHECKS=1 scripts/build-web-libs.sh; read when the line above matches.
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
