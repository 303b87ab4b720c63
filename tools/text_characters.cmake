# The collector of the texts' characters, run by the platform library's build.
add_executable(gen_text_characters ${CMAKE_CURRENT_SOURCE_DIR}/gen_text_characters.cpp)
