# The editor widgets (Qt + QScintilla): the one source editor CodeEditor, the
# tab strip EditorTabs with its tab records, and the typing assistance (hint
# list, hover tip, pairing, indentation). Included by CMakeLists.txt
# when ZAV_GUI is on.
add_library(zav_editor STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BackgroundTask.h
  ${CMAKE_CURRENT_LIST_DIR}/CodeEditor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditorTabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FindReplaceDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GoToLineDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintListModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypingAssistant.cpp
)
set_target_properties(zav_editor PROPERTIES AUTOMOC ON)
target_include_directories(zav_editor PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zav_editor PUBLIC zav_editor_core zav_platform Qt6::Widgets Qt6::Concurrent QScintilla::QScintilla)
