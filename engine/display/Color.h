#pragma once
namespace engine {

// Components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
