#pragma once
// Facts about the device the game runs on. On the desktop they come from flags
// with desktop defaults, so a tester can preview any phone.
#include <optional>
#include <string>

namespace engine::system {

struct DeviceInfo {
  std::string model = "Desktop";        // model name ("iPhone", "iPad", ...)
  int pixelWidth = 0;                   // portrait pixel size; 0 x 0 means "the window's own"
  int pixelHeight = 0;
  std::optional<double> displayInches;  // display height in inches, when known
  std::string store = "none";           // one of the program's stores (--store), or none
  std::string packageName;              // empty: the build's configured package name stays
  std::string appName;                  // the program's name, as the program gives it
  std::string appVersion = "1.0.0";
  std::string locale = "en_US";         // locale identifier as the platform reports it
  std::string language = "en";          // language preference as the platform reports it
  bool preview = false;                 // the desktop preview environment
  // The game runs in a web browser (--browser): an address it opens must be a web page,
  // since a browser hands no store app's own scheme on.
  bool browser = false;
  // The back key is the keyboard's Escape (a desktop); false where the device has a back key
  // of its own, as every phone profile previewed with --device has.
  bool escapeIsBackKey = true;
};

}  // namespace engine::system
