// The bitmap font description the menu's title is drawn with.
#include "engine/text/BmFont.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  engine::parseBmFont(fuzz::text(data, size));
  return 0;
}
