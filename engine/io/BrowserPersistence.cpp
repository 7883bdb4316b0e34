#include "engine/io/Persistence.h"

#include <emscripten.h>

#include <cerrno>

// The page's glue (engine/backend/web/page.js) copies the file into localStorage, whose
// writes are done when the call returns, and puts every kept file back before the game starts.
EM_JS(int, qt_keep_file, (const char* path), { return Module.qtStorage.keep(UTF8ToString(path)); });
EM_JS(void, qt_forget_file, (const char* path), { Module.qtStorage.forget(UTF8ToString(path)); });
EM_JS(void, qt_keep_lasting, (), { Module.qtStorage.keepLasting(); });

namespace engine::io {

bool keepFile(const std::filesystem::path& path) {
  switch (qt_keep_file(path.c_str())) {
    case 0: return true;
    case 1: errno = ENOSPC; return false;
    default: errno = EACCES; return false;
  }
}

void forgetFile(const std::filesystem::path& path) { qt_forget_file(path.c_str()); }

void askForLastingStorage() { qt_keep_lasting(); }

}  // namespace engine::io
