#include <curl/curl.h>

#include <memory>
#include <new>

#include "engine/net/Http.h"

namespace engine::net {

std::string urlEscape(std::string_view text) {
  if (text.empty()) return {};  // a length of 0 would make curl measure the text itself
  // Since curl 7.82 the handle is not used; every byte but A-Z a-z 0-9 - . _ ~ is encoded.
  std::unique_ptr<char, decltype(&curl_free)> escaped(curl_easy_escape(nullptr, text.data(), int(text.size())),
                                                        &curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

}  // namespace engine::net
