#include "engine/io/Persistence.h"

namespace engine::io {

// The desktop's files are on disk: nothing more to keep.
bool keepFile(const std::filesystem::path&) { return true; }
void forgetFile(const std::filesystem::path&) {}
void askForLastingStorage() {}

}  // namespace engine::io
