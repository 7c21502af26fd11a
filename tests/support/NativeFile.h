#pragma once
// Whole-file reads and writes by native (UTF-8) path, for tests that set up
// or inspect files behind the code under test's back. read gives empty text
// for a missing file; write makes missing parent folders first.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class NativeFile {
public:
    static std::string read(const std::filesystem::path& nativePath) {
        std::ifstream in(nativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::filesystem::path& nativePath, const std::string& bytes) {
        if (nativePath.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(nativePath.parent_path(), ec);
        }
        std::ofstream(nativePath, std::ios::binary) << bytes;
    }
};
