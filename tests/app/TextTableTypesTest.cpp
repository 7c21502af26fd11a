// The text tables keep their two encodings apart by type: what Qt shows is a
// Utf8Literal and crosses to QString only through QtUtf8; what goes to
// PlatformUi or the log box stays GBK (const char*) and crosses through QtGbk.
// A mix-up is a compile error.
#include "app/DocSyncTexts.h"
#include "app/DocTreeTexts.h"
#include "app/MainWindowTexts.h"
#include "editor/EditorStyleTable.h"
#include "editor/EditorTexts.h"
#include "editor/QtGbk.h"
#include "editor/QtUtf8.h"

#include <QString>

#include <string>
#include <type_traits>

namespace {

template <typename Text>
constexpr bool showsOnlyThroughQtUtf8 =
    std::is_invocable_v<decltype(&QtUtf8::toQ), Text> && !std::is_invocable_v<decltype(&QtGbk::toQ), Text> &&
    !std::is_convertible_v<Text, QString> && !std::is_constructible_v<QString, Text> &&
    !std::is_constructible_v<std::string, Text>;

template <typename Text>
constexpr bool isGbk = std::is_same_v<Text, const char* const> && !std::is_invocable_v<decltype(&QtUtf8::toQ), Text>;

static_assert(showsOnlyThroughQtUtf8<decltype(MainWindowTexts::windowTitle)>);
static_assert(showsOnlyThroughQtUtf8<decltype(MainWindowTexts::menuBar[0].text)>);
static_assert(showsOnlyThroughQtUtf8<decltype(MainWindowTexts::toolbar[0].tip)>);
static_assert(showsOnlyThroughQtUtf8<decltype(EditorTexts::contextMenu[0].text)>);
static_assert(showsOnlyThroughQtUtf8<decltype(EditorTexts::findTitle)>);
static_assert(showsOnlyThroughQtUtf8<decltype(EditorStyle::styles[0].font)>);
static_assert(showsOnlyThroughQtUtf8<decltype(DocTreeTexts::searchCue)>);
static_assert(showsOnlyThroughQtUtf8<decltype(DocSyncTexts::extensionWindowTitle)>);

static_assert(isGbk<decltype(MainWindowTexts::closeQuestion)>);
static_assert(isGbk<decltype(DocTreeTexts::descriptionPrefix)>);
static_assert(isGbk<decltype(DocSyncTexts::restartCaption)>);

}  // namespace
