# emcc (Emscripten gcc/clang-like replacement + linker emulating GNU ld) 3.1.6 () freetype=2.12.1+dfsg-5+deb12u4 -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Written by QT_WEB_LIBS_SAVE_CHECKS=1 scripts/build-web-libs.sh; read when the line above matches.
set(HAVE_FCNTL_H "1" CACHE INTERNAL "")
set(HAVE_UNISTD_H "1" CACHE INTERNAL "")
