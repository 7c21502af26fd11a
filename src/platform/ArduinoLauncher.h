#pragma once
// The Arduino IDE's launcher: the program ZAV starts with the translated
// sketch. It lives directly in the installation folder the user chooses, and
// its file name is the one platform-dependent fact of the hand-off.
//
// Windows: the console launcher "arduino_debug.exe". Linux: an IDE 1.x
// installation folder holds the script "arduino" (Debian's arduino package
// installs it as /usr/bin/arduino, so /usr/bin is a valid choice there).
namespace ArduinoLauncher {
#ifdef _WIN32
inline constexpr const char* fileName = "arduino_debug.exe";
#else
inline constexpr const char* fileName = "arduino";
#endif
}  // namespace ArduinoLauncher
