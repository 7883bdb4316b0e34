#pragma once
// What every fuzz target shares: the input as text, a quiet log (the lines would cost more
// than the parsing), and a scratch folder for the parsers that read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

inline void quietLog() {
  static const bool once = (engine::setLogSink([](std::string_view) {}), true);
  (void)once;
}

// One folder per process, removed with it.
inline const std::filesystem::path& scratch() {
  static const struct Dir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qt-fuzz-" + std::to_string(::getpid()));
    Dir() { std::filesystem::create_directories(path); }
    ~Dir() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } dir;
  return dir.path;
}

inline std::filesystem::path writeScratch(std::string_view name, std::string_view bytes) {
  const auto file = scratch() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return file;
}

}  // namespace fuzz
