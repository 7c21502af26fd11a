# The editor application (Qt): main window, start-up, dialogs and the Qt
# implementation of PlatformUi. runEditor() is its entry point.
add_library(zav_app_gui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/EditorMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DocTreeController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuiMailbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtPlatformUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SplashWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SupportDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Artwork.cpp
)
set_target_properties(zav_app_gui PROPERTIES AUTOMOC ON)
target_include_directories(zav_app_gui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zav_app_gui PUBLIC zav_editor zav_translate zav_net zav_docdb zav_app_core zav_platform Qt6::Widgets)

# The editor font goes to font/ next to the zav executable.
set(ZAV_FONT_SOURCE ${CMAKE_SOURCE_DIR}/font/font_1.ttf)
set(ZAV_FONT_OUTPUT ${CMAKE_BINARY_DIR}/font/font_1.ttf)
add_custom_command(OUTPUT ${ZAV_FONT_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZAV_FONT_SOURCE} ${ZAV_FONT_OUTPUT}
  DEPENDS ${ZAV_FONT_SOURCE}
  COMMENT "Copying the editor font")
add_custom_target(zav_font DEPENDS ${ZAV_FONT_OUTPUT})
add_dependencies(zav_app_gui zav_font)
