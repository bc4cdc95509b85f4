#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A scratch folder for the files one fuzz target writes (`name` tells the
// targets apart), made on the first call and removed when the process ends.
// The path ends in "/".
inline const std::string& fuzzFolder(const char* name) {
  // Never destroyed: the removal at exit still needs the path.
  static const std::string* folder = [name] {
    std::string templ = (std::filesystem::temp_directory_path() /
                         (std::string("vantorra-fuzz-") + name + "-XXXXXX"))
                            .string();
    const char* made = ::mkdtemp(templ.data());
    if (!made) std::abort();
    auto* path = new std::string(std::string(made) + "/");
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(fuzzFolder(""), ec);
    });
    return path;
  }();
  return *folder;
}

// The input as a file, the way the game meets it.
inline void writeFuzzFile(const std::string& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
