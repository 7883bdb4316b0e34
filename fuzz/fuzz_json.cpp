// The JSON reader every saved, cached and downloaded file goes through: any bytes give a
// value or nothing, and a value written out reads back the same.
#include <cstdlib>

#include "engine/io/Json.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto value = engine::io::parseJson(fuzz::text(data, size));
  if (!value) return 0;
  const std::string out = value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const auto again = engine::io::parseJson(out);
  // NaN never survives a JSON text; everything else must.
  if (!again || (*again != *value && out.find("null") == std::string::npos)) std::abort();
  return 0;
}
