# A frame of a chosen game state, rendered with no display into a PNG.
add_executable(render_frame ${CMAKE_CURRENT_SOURCE_DIR}/render_frame.cpp)
target_link_libraries(render_frame PRIVATE host)
target_compile_definitions(render_frame PRIVATE RENDER_FRAME_ATLAS="${GAME_DATA_DIR}/bitmap.png")
