# The game's texts are written in UTF-8 and stored as Shift-JIS constants. The
# sources named here are compiled from copies in the build tree whose texts
# gen_cp932 has turned into CP932 byte escapes, so every compiler stores the same
# bytes; the UTF-8 sources stay where the texts are edited.
add_executable(gen_cp932 ${CMAKE_CURRENT_LIST_DIR}/gen_cp932.cpp)

function(add_cp932_sources target)
  foreach(src ${ARGN})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    set(out ${CMAKE_BINARY_DIR}/cp932/${rel})
    get_filename_component(out_dir ${out} DIRECTORY)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND gen_cp932 ${src} ${out}
      DEPENDS gen_cp932 ${src}
      COMMENT "Storing the texts of ${rel} in Shift-JIS")
    target_sources(${target} PRIVATE ${out})
  endforeach()
endfunction()
