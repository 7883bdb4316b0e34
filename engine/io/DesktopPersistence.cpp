#include "engine/io/Persistence.h"

namespace engine::io {

// The desktop's files are on disk: nothing more to keep.
void keepFile(const std::filesystem::path&) {}
void forgetFile(const std::filesystem::path&) {}

}  // namespace engine::io
