#pragma once
// The remembered password of user.ini (section "login", key "password").
//
// scramble_password: each byte of the (GBK) password XOR 0x10, written as two
// upper-case hexadecimal digits, followed by the check tag of the key.
// unscramble_password: the reverse; empty when the stored text does not end
// with the key's check tag (written with another key, or changed by hand) or
// holds something that is not pairs of hexadecimal digits.
// The check tag: characters 3 to 11 (1-based) of the lower-case hexadecimal
// MD5 digest of the key text, in upper case (9 characters).
//
// This only keeps the password from being read at a glance; user.ini is
// therefore written readable by its owner only.
//
// Pure functions; thread-safe.
#include <string>

// The program's key.
inline constexpr const char* passwordKey = "8316";

std::string password_check_tag(const std::string& key);
std::string scramble_password(const std::string& password, const std::string& key);
std::string unscramble_password(const std::string& stored, const std::string& key);
