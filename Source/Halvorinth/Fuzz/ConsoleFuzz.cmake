# libFuzzer targets of the console: the cfg reader and the typed-line splitter.
foreach(ZVK_CONSOLE_FUZZ cfg_read console_line)
  add_executable(zvk_${ZVK_CONSOLE_FUZZ}_fuzz ${CMAKE_CURRENT_LIST_DIR}/${ZVK_CONSOLE_FUZZ}_fuzz.cpp)
  zvk_link_registrars(zvk_${ZVK_CONSOLE_FUZZ}_fuzz halvorinth)
  target_link_options(zvk_${ZVK_CONSOLE_FUZZ}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
