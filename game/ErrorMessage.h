#pragma once
// The text an unhandled error is reported with: logged, sent to analytics and kept short.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::size_t kErrorMessageMaxBytes = 100;

// Drops a Windows-style folder path in front of the failing source file's name (everything
// up to and including the last backslash that a source-file name still follows), then keeps
// at most the first 100 bytes, never cutting a UTF-8 character in two.
std::string trimErrorMessage(std::string_view message);

}  // namespace game
