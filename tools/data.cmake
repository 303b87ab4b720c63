# The game's own pictures and sounds, generated into the data folder by every build.
file(GLOB atlas_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gen_atlas*.cpp)
add_executable(gen_atlas ${atlas_sources})
target_link_libraries(gen_atlas PRIVATE PkgConfig::SDL2 PkgConfig::SDL2TTF PkgConfig::FONTCONFIG PNG::PNG m)

add_executable(gen_sounds ${CMAKE_CURRENT_SOURCE_DIR}/gen_sounds.cpp)
add_executable(gen_music ${CMAKE_CURRENT_SOURCE_DIR}/gen_music.cpp)

set(ATLAS_CONTACT_SHEET ${CMAKE_BINARY_DIR}/atlas_contact_sheet.png)
set(game_sound_files)
foreach(n RANGE 2 11)
  string(LENGTH "${n}" len)
  if(len EQUAL 1)
    set(n "0${n}")
  endif()
  list(APPEND game_sound_files ${GAME_DATA_DIR}/wave${n}.dat)
endforeach()
set(game_music_files ${GAME_DATA_DIR}/music0.dat ${GAME_DATA_DIR}/music1.dat)

add_custom_command(
  OUTPUT ${GAME_DATA_DIR}/bitmap.png ${ATLAS_CONTACT_SHEET}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}
  COMMAND gen_atlas ${GAME_DATA_DIR}/bitmap.png ${ATLAS_CONTACT_SHEET}
  DEPENDS gen_atlas
  COMMENT "Painting the texture atlas")
add_custom_command(
  OUTPUT ${game_sound_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}
  COMMAND gen_sounds ${GAME_DATA_DIR}
  DEPENDS gen_sounds
  COMMENT "Synthesizing the sound effects")
add_custom_command(
  OUTPUT ${game_music_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GAME_DATA_DIR}
  COMMAND gen_music ${GAME_DATA_DIR}
  DEPENDS gen_music
  COMMENT "Composing the two musics")
add_custom_target(game_data ALL
  DEPENDS ${GAME_DATA_DIR}/bitmap.png ${game_sound_files} ${game_music_files})

# The tools tests run the generators themselves; they are defined after this file, so
# their paths are handed over once the whole project has been read.
function(attach_data_tool_tests)
  foreach(t tools_atlas_test tools_sounds_test tools_music_test host_sound_setup_test)
    if(TARGET ${t})
      target_compile_definitions(${t} PRIVATE
        GEN_ATLAS_EXE="$<TARGET_FILE:gen_atlas>"
        GEN_SOUNDS_EXE="$<TARGET_FILE:gen_sounds>"
        GEN_MUSIC_EXE="$<TARGET_FILE:gen_music>"
        GAME_DATA_DIR_BUILT="${GAME_DATA_DIR}")
      add_dependencies(${t} gen_atlas gen_sounds gen_music game_data)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL attach_data_tool_tests)
