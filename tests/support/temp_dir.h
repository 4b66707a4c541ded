/*
 * Gives each test its own directory under the system temporary directory, with helpers that build
 * paths in it, write files there and read files back whole.
 */
#pragma once

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A scratch directory for one test, removed with everything in it.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lbxtest-XXXXXX").string();
        // mkdtemp fills in the six X characters in place, inside the buffer of pattern.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Owner permissions are added back first, so a test that took them away still has its
        // directory removed; errors are ignored so the destructor never throws.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::string p = file(name);
        writeAt(p, bytes);
        return p;
    }

    static void writeAt(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool fileExists(const std::string& path) { return std::filesystem::exists(path); }
