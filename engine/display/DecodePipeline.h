#pragma once
// What a request keeps of a picture file, and the one path from the file to those pixels:
// decoded by the decoder its header names, converted to the one format every picture is kept
// in, and shrunk to the size it is drawn at. No state and no threads: the decoding workers run
// it as it is, and so does the event thread.
#include <SDL.h>

#include <filesystem>

namespace engine {

// What a request keeps of a file: a drawn pixel size (0 x 0: the file's own), or for a sheet
// its frame size in the file and as kept.
struct KeepRequest {
  int targetW = 0, targetH = 0;
  int cellW = 0, cellH = 0, keptCellW = 0, keptCellH = 0;
};

// The pixel size kept of a file, and for a sheet shrunk frame by frame its frame size in the
// file and as kept (0: kept as one picture).
struct KeptSize {
  int w = 0, h = 0, cellW = 0, cellH = 0, keptCellW = 0, keptCellH = 0;
};

// What `request` keeps of a file of fileW x fileH: never more than is drawn, never enlarged.
KeptSize keptSize(int fileW, int fileH, const KeepRequest& request);

// A file decoded and shrunk to what a request keeps, not yet a Picture.
struct DecodedPicture {
  SDL_Surface* surface = nullptr;  // null: unreadable
  bool opaque = false;
  int fileW = 0, fileH = 0;
  int cellW = 0, cellH = 0, keptCellW = 0, keptCellH = 0;  // a sheet shrunk frame by frame
};

// Reads, converts and shrinks `full` for `request`.
DecodedPicture decodePicture(const std::filesystem::path& full, const KeepRequest& request);
// The pixels of `full` at `kept` (a picture read again for another renderer); null when unreadable.
SDL_Surface* decodeAtKeptSize(const std::filesystem::path& full, const KeptSize& kept);

}  // namespace engine
