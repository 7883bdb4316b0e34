# Fonts: the title's bitmap font "Gallery_Font" drawn by tools/fonts from the label typeface,
# and the TrueType faces of "Resource/Fonts/" with their licences and the name chains in fonts.json.
# The analytics client's user-agent page travels with the text resources; it needs no tools.
get_filename_component(_qt_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
include("${CMAKE_CURRENT_LIST_DIR}/web/web.cmake")

find_package(PkgConfig REQUIRED)
pkg_check_modules(QT_FONT_TOOL_LIBS IMPORTED_TARGET freetype2 harfbuzz libpng)

set(QT_LABEL_TYPEFACE "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf" CACHE FILEPATH
    "The typeface of the game's labels, the stand-in for KGCorneroftheSky and the source of the title font")
# Resource file name, Debian file, licence file of its package.
set(_qt_font_files
  "ComicNeue-Bold.otf|${QT_LABEL_TYPEFACE}|/usr/share/doc/fonts-comic-neue/copyright"
  "NotoSans-Regular.ttf|/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf|/usr/share/doc/fonts-noto-core/copyright"
  "NotoSansArabic-Regular.ttf|/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf|/usr/share/doc/fonts-noto-core/copyright"
  "DroidSansFallbackFull.ttf|/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf|/usr/share/doc/fonts-droid-fallback/copyright"
  "NanumSquareRoundR.ttf|/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf|/usr/share/doc/fonts-nanum/copyright")

set(_qt_fonts_ready TRUE)
foreach(entry IN LISTS _qt_font_files)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 1 source)
  if(NOT EXISTS "${source}")
    set(_qt_fonts_ready FALSE)
  endif()
endforeach()
if(NOT (QT_FONT_TOOL_LIBS_FOUND AND _qt_fonts_ready))
  message(WARNING "The font packages of deps/assets-audio.txt are missing (run scripts/install-deps.sh): no fonts are generated")
  return()
endif()

file(GLOB _qt_font_tool_sources CONFIGURE_DEPENDS "${_qt_repo}/tools/fonts/*.cpp")
add_executable(make_bitmap_font ${_qt_font_tool_sources})
target_include_directories(make_bitmap_font PRIVATE "${_qt_repo}")
target_link_libraries(make_bitmap_font PRIVATE PkgConfig::QT_FONT_TOOL_LIBS)

set(_qt_fnt "${QT_RESOURCES}/Gallery_Font.fnt")
set(_qt_fnt_page "${QT_RESOURCES}/Gallery_Font.png")
set(_qt_font_style "${CMAKE_CURRENT_LIST_DIR}/fonts/Gallery_Font.style")
add_custom_command(OUTPUT "${_qt_fnt}" "${_qt_fnt_page}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${QT_RESOURCES}"
  COMMAND make_bitmap_font "${_qt_font_style}" "${QT_LABEL_TYPEFACE}" "${_qt_fnt}" "${_qt_fnt_page}"
  DEPENDS make_bitmap_font "${_qt_font_style}" "${QT_LABEL_TYPEFACE}"
  COMMENT "Drawing the title font Gallery_Font"
  VERBATIM)

set(_qt_font_dir "${QT_RESOURCES}/Resource/Fonts")
set(_qt_font_outputs "${_qt_fnt}" "${_qt_fnt_page}")
set(_qt_licences_done "")
foreach(entry IN LISTS _qt_font_files)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  list(GET fields 2 licence)
  add_custom_command(OUTPUT "${_qt_font_dir}/${name}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${_qt_font_dir}/${name}"
    DEPENDS "${source}"
    VERBATIM)
  list(APPEND _qt_font_outputs "${_qt_font_dir}/${name}")
  # The licence sits beside the font, named after its Debian package.
  get_filename_component(package_doc "${licence}" DIRECTORY)
  get_filename_component(package "${package_doc}" NAME)
  set(licence_out "${_qt_font_dir}/${package}.LICENSE.txt")
  if(NOT licence_out IN_LIST _qt_licences_done)
    add_custom_command(OUTPUT "${licence_out}"
      COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${licence_out}"
      DEPENDS "${licence}"
      VERBATIM)
    list(APPEND _qt_font_outputs "${licence_out}")
    list(APPEND _qt_licences_done "${licence_out}")
  endif()
endforeach()
add_custom_command(OUTPUT "${_qt_font_dir}/fonts.json"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_LIST_DIR}/fonts/fonts.json" "${_qt_font_dir}/fonts.json"
  DEPENDS "${CMAKE_CURRENT_LIST_DIR}/fonts/fonts.json"
  VERBATIM)
list(APPEND _qt_font_outputs "${_qt_font_dir}/fonts.json")

add_custom_target(assets_fonts ALL DEPENDS ${_qt_font_outputs})
if(TARGET assets)
  add_dependencies(assets assets_fonts)
endif()
