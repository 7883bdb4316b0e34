// The least a program does to show a window: the same window and renderer as the game's.
//   bare_window               cleared and presented once;
//   bare_window --picture F   the picture file F decoded (SDL_image), drawn over the whole window
//                             and presented once, as the game's first present shows its menu's
//                             background: bench_startup times the first present of both against
//                             the game's;
//   bare_window --loop        one opaque picture the size of the window copied and presented 60
//                             times a second, paced as the game's loop paces itself, until the
//                             window is closed or the program gets SIGTERM / SIGINT:
//                             bench-window.sh weighs the game's idle menu against it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace {

constexpr int kWidth = 1140, kHeight = 640;

// A gradient, so that no renderer can treat the picture as one colour.
SDL_Texture* gradient(SDL_Renderer* renderer) {
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!pixels) return nullptr;
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = 0xff000000u | Uint32(x * 255 / kWidth) << 16 | Uint32(y * 255 / kHeight) << 8 | 0x60u;
  }
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, pixels);
  SDL_FreeSurface(pixels);
  if (picture) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  return picture;
}

bool loop(SDL_Renderer* renderer) {
  SDL_Texture* picture = gradient(renderer);
  if (!picture) return false;
  bool quit = false;
  while (!quit) {
    const Uint64 begin = SDL_GetTicks64();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const SDL_Rect all{0, 0, w, h};
    SDL_RenderCopy(renderer, picture, nullptr, &all);
    SDL_RenderPresent(renderer);
    const Uint64 spent = SDL_GetTicks64() - begin;
    if (spent < 16) SDL_Delay(Uint32(16 - spent));
  }
  SDL_DestroyTexture(picture);
  return true;
}

bool showPicture(SDL_Renderer* renderer, const char* file) {
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);
  SDL_Surface* pixels = IMG_Load(file);
  if (!pixels) return false;
  SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, pixels);
  SDL_FreeSurface(pixels);
  if (!picture) return false;
  SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  SDL_DestroyTexture(picture);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool looping = argc > 1 && std::strcmp(argv[1], "--loop") == 0;
  const char* picture = argc > 2 && std::strcmp(argv[1], "--picture") == 0 ? argv[2] : nullptr;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  bool ok = true;
  if (looping) {
    ok = loop(renderer);
  } else if (picture) {
    ok = showPicture(renderer, picture);
  } else {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
