#pragma once
// The values of one request: the query of a GET or the form body of a POST,
// 'key=value&key=value'. Values are kept as sent and decoded on demand:
// "%XX" becomes its byte and every other byte stays as it is; a "+" is a plus
// sign, never a blank (clients encode a blank as "%20").
//
// One key may be read "raw to the end": its value is everything after
// "key=" up to the end of the text, "&" and "=" included. The editor sends the
// keyword of the code list that way, unencoded.
//
// Pure; a value object.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FormValues {
public:
    explicit FormValues(std::string_view text, std::string_view raw_tail_key = {});

    // The value as sent (first occurrence); nullopt when the key is missing.
    std::optional<std::string> raw(std::string_view key) const;

    // Percent-decoding; nullopt when a "%" is not followed by two hex digits.
    static std::optional<std::string> percent_decoded(std::string_view text);

private:
    std::vector<std::pair<std::string, std::string>> values_;
};
