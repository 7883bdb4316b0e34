#include "engine/io/Persistence.h"

#include <emscripten.h>

// The page's glue (engine/backend/web/page.js) copies the file into localStorage, whose
// writes are done when the call returns, and puts every kept file back before the game starts.
EM_JS(void, qt_keep_file, (const char* path), { Module.qtStorage.keep(UTF8ToString(path)); });
EM_JS(void, qt_forget_file, (const char* path), { Module.qtStorage.forget(UTF8ToString(path)); });

namespace engine::io {

void keepFile(const std::filesystem::path& path) { qt_keep_file(path.c_str()); }
void forgetFile(const std::filesystem::path& path) { qt_forget_file(path.c_str()); }

}  // namespace engine::io
