/*
 * Turns a key into its fixed text name.
 */
#include "engine/input/Keys.h"

namespace engine {

std::string_view keyName(Key key) { return key == Key::Back ? "back" : "deleteBack"; }

}  // namespace engine
