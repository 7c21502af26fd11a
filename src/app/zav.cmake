# zav: the editor, or a headless command (zav translate ...). It sits at the
# top of the build folder so that database/lib.db and font/ lie next to it.
add_executable(zav ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
set_target_properties(zav PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(zav PRIVATE zav_app_core)
if(TARGET zav_translate_cli)
  target_link_libraries(zav PRIVATE zav_translate_cli)
  target_compile_definitions(zav PRIVATE ZAV_WITH_CLI)
endif()
if(TARGET zav_app_gui)
  target_link_libraries(zav PRIVATE zav_app_gui)
  target_compile_definitions(zav PRIVATE ZAV_WITH_GUI)
endif()
