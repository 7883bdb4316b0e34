#pragma once
// The textures the engine holds in one renderer: the bytes they take now and at most so far,
// how many of them are not filtered as the engine draws them (see Textures.h), and a serial
// number for each, so that a texture made at the address of one freed earlier is
// never taken for it (a recorded frame names textures by address). Destruction can be held
// back while a frame is recorded but not yet replayed, so a recorded call never names a freed
// texture. One ledger per renderer, made with it and dropped just before it (see RendererLife).
#include <SDL.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class TextureLedger {
public:
  TextureLedger() = default;
  ~TextureLedger();
  TextureLedger(const TextureLedger&) = delete;
  TextureLedger& operator=(const TextureLedger&) = delete;

  // `texture` was just made for this ledger's renderer.
  void made(SDL_Texture* texture);
  // Destroys `texture` (made()), or keeps it until release() while destruction is held.
  void destroy(SDL_Texture* texture);
  // From hold() until release(), destroyed textures stay alive (and counted).
  void hold() { holding_ = true; }
  void release();

  // The texture's serial number (never reused); 0 for one this ledger does not hold.
  Uint64 serial(SDL_Texture* texture) const;
  size_t bytes() const { return bytes_; }
  size_t peakBytes() const { return peak_; }
  size_t count() const { return live_.size(); }
  // Live textures that would be drawn with the nearest pixel when scaled (none, as the engine makes them).
  size_t unfiltered() const;

private:
  struct Entry {
    Uint64 serial = 0;
    size_t bytes = 0;
    bool filtered = false;
  };
  void free(SDL_Texture* texture);

  std::unordered_map<SDL_Texture*, Entry> live_;
  std::vector<SDL_Texture*> held_;
  Uint64 nextSerial_ = 1;
  size_t bytes_ = 0, peak_ = 0;
  bool holding_ = false;
};

}  // namespace engine
