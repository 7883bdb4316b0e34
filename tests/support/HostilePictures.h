#pragma once
// Pictures a hostile server might send, as bytes.
#include <string>

namespace testsupport {

// A JPEG's first bytes (start of image, a frame of 257 x 257 whose length and sizes hold no zero
// byte), then an SVG document stating `side` x `side` pixels: the header check passes it, and a
// decoder that guesses the type from the content finds "<svg" (searched as a C string, so up to
// the first zero byte) and draws it at the SVG's size. 123 bytes at side 30000.
inline std::string svgInJpeg(int side) {
  const std::string frame("\xff\xd8\xff\xc0\x01\x11\x08\x01\x01\x01\x01", 11);
  const std::string s = std::to_string(side);
  return frame + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
         "\"><rect width=\"" + s + "\" height=\"" + s + "\"/></svg>\n";
}

}  // namespace testsupport
