#pragma once
// The checks and conversions behind the account and cloud code windows,
// Qt-free (the windows stay thin). Texts are GBK.
#include <string>

class AccountForms {
public:
    // The message refusing a login or register form locally; empty when the
    // form may be sent. Checks in the order the windows show them.
    static std::string login_refusal(const std::string& user_name, const std::string& password);
    static std::string register_refusal(const std::string& user_name, const std::string& password,
                                        const std::string& password2);
    // An upload needs a sketch (not the start page) and a title: the library
    // knows a sketch by its title alone.
    static std::string upload_refusal(const std::string& title, const std::string& sketch);

    // The sketch of a pull-back answer's "data": Base64 of its UTF-8 bytes,
    // possibly split by CR LF or bare line feeds and blanks; the text up to
    // the first zero byte, UTF-8 as the editor holds it (so characters GBK
    // cannot hold come back too).
    static std::string pulled_sketch(const std::string& data);

    // The question asked before deleting `title` from the library.
    static std::string delete_question(const std::string& title);
};
