#pragma once
// The two keys the game listens to: back (Escape, the Android back key) and delete-back (Backspace).
#include <functional>
#include <string_view>

namespace engine {

enum class Key { Back, DeleteBack };
enum class KeyPhase { Down, Up };

struct KeyEvent {
  Key key = Key::Back;
  KeyPhase phase = KeyPhase::Down;
};

// Answers true when it handled the key.
using KeyListener = std::function<bool(const KeyEvent&)>;

std::string_view keyName(Key key);  // "back", "deleteBack"

}  // namespace engine
