#pragma once
// A fixed UTF-8 text of a table, written as a u8"" literal.
//
// Inside the program text is GBK in char strings; UTF-8 appears only at the
// edges (Qt, SQLite, the web service, files). The build compiles u8"" literals
// as char8_t arrays (-fchar8_t), and this type is made only from those: a
// plain "..." literal (GBK) cannot go into a UTF-8 table, and a table entry
// does not turn into a const char* or std::string by itself, so it cannot be
// handed to code that expects GBK. Its bytes are taken explicitly with view()
// or str(); Qt code uses QtUtf8::toQ (src/editor/QtUtf8.h).
//
// A default-made (or nullptr) literal is "no text": the separators and unset
// fonts of the tables. Qt-free, any thread.
#include <cstddef>
#include <string>
#include <string_view>

class Utf8Literal {
public:
    constexpr Utf8Literal() = default;
    constexpr Utf8Literal(std::nullptr_t) {}
    // Implicit, so that tables are written {u8"...", ...}. There is no
    // constructor from const char*: a plain literal is GBK, never a UTF-8
    // text (and an overload taking std::string beside one taking Utf8Literal
    // stays unambiguous for it).
    constexpr Utf8Literal(const char8_t* text) : text_(text) {}

    constexpr bool isSet() const { return text_ != nullptr; }
    constexpr explicit operator bool() const { return isSet(); }

    // The UTF-8 bytes; empty when no text is set.
    std::string_view view() const {
        return text_ ? std::string_view(reinterpret_cast<const char*>(text_)) : std::string_view();
    }
    std::string str() const { return std::string(view()); }
    // NUL-terminated, for C interfaces; "" when no text is set.
    const char* c_str() const { return text_ ? reinterpret_cast<const char*>(text_) : ""; }

private:
    const char8_t* text_ = nullptr;
};
