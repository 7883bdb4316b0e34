# Sounds and music: every recipe in assets/sounds and assets/music becomes
# Resource/Sounds/<name>.mp3, rendered by tools/audio with sox, FluidSynth and lame.
get_filename_component(_qt_repo "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
find_package(Python3 COMPONENTS Interpreter)
find_program(QT_SOX_PROGRAM sox)
find_program(QT_LAME_PROGRAM lame)
find_program(QT_FLUIDSYNTH_PROGRAM fluidsynth)
set(QT_SOUNDFONT "/usr/share/sounds/sf2/FluidR3_GM.sf2" CACHE FILEPATH "General MIDI soundfont the scores are played with")

if(NOT (Python3_Interpreter_FOUND AND QT_SOX_PROGRAM AND QT_LAME_PROGRAM AND QT_FLUIDSYNTH_PROGRAM AND EXISTS "${QT_SOUNDFONT}"))
  message(WARNING "The sound tools of deps/assets-audio.txt are missing (run scripts/install-deps.sh): no sounds are generated")
  return()
endif()

set(_qt_sound_dir "${QT_RESOURCES}/Resource/Sounds")
set(_qt_audio_tool "${_qt_repo}/tools/audio/render_sound.py")
set(_qt_audio_tools "${_qt_audio_tool}" "${_qt_repo}/tools/audio/score.py" "${_qt_repo}/tools/audio/creature.py")
file(GLOB _qt_recipes CONFIGURE_DEPENDS
  "${CMAKE_CURRENT_LIST_DIR}/sounds/*.sound"
  "${CMAKE_CURRENT_LIST_DIR}/music/*.sound")

set(_qt_sounds "")
foreach(recipe IN LISTS _qt_recipes)
  get_filename_component(name "${recipe}" NAME_WE)
  get_filename_component(folder "${recipe}" DIRECTORY)
  # A recipe re-renders when it, the tools or a score it names changes.
  set(inputs "${recipe}" ${_qt_audio_tools})
  file(STRINGS "${recipe}" score_lines REGEX "^score[ \t]+")
  foreach(line IN LISTS score_lines)
    string(REGEX REPLACE "^score[ \t]+([^ \t#]+).*" "\\1" score "${line}")
    list(APPEND inputs "${folder}/${score}")
  endforeach()
  set(out "${_qt_sound_dir}/${name}.mp3")
  # A recipe with `variants N` also writes NAME_2.mp3 .. NAME_N.mp3.
  set(outs "${out}")
  file(STRINGS "${recipe}" variant_lines REGEX "^variants[ \t]+[0-9]+")
  if(variant_lines)
    string(REGEX REPLACE "^variants[ \t]+([0-9]+).*" "\\1" variants "${variant_lines}")
    foreach(k RANGE 2 ${variants})
      list(APPEND outs "${_qt_sound_dir}/${name}_${k}.mp3")
    endforeach()
  endif()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_qt_sound_dir}"
    COMMAND "${Python3_EXECUTABLE}" "${_qt_audio_tool}" "${recipe}" "${out}"
            "${CMAKE_CURRENT_BINARY_DIR}/audio-work/${name}" "${QT_SOUNDFONT}"
    DEPENDS ${inputs}
    COMMENT "Rendering Resource/Sounds/${name}.mp3"
    VERBATIM)
  list(APPEND _qt_sounds ${outs})
endforeach()

add_custom_target(assets_audio ALL DEPENDS ${_qt_sounds})
if(TARGET assets)
  add_dependencies(assets assets_audio)
endif()
