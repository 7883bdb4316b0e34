#pragma once
// Pictures a hostile server might send, as bytes.
#include <string>

namespace testsupport {

// A JPEG's first bytes (start of image, a frame of 257 x 257), then an SVG document stating
// `side` x `side` pixels: the header check passes it, and a decoder that guesses the type
// from the content finds "<svg" and draws it at the SVG's size. 133 bytes at side 30000.
inline std::string svgInJpeg(int side) {
  const std::string frame("\xff\xd8\xff\xc0\x00\x11\x08\x01\x01\x01\x01\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21);
  const std::string s = std::to_string(side);
  return frame + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
         "\"><rect width=\"" + s + "\" height=\"" + s + "\"/></svg>\n";
}

}  // namespace testsupport
