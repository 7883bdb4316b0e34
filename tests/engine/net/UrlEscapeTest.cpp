/*
 * Runs a table of strings through urlEscape: letters, digits and -._~ pass unchanged, while the
 * other bytes, those of a UTF-8 character one by one, become %XX in upper-case hex.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
  std::string in, out;
};

TEST(UrlEscape, Table) {
  const EscapeCase cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"de_AT", "de_AT"},
      {"a b", "a%20b"},
      {"a+b&c=d", "a%2Bb%26c%3Dd"},
      {"/?#[]@", "%2F%3F%23%5B%5D%40"},
      {"100%", "100%25"},
      {"Grüße", "Gr%C3%BC%C3%9Fe"},
      {std::string("\0\n\x7f\xff", 4), "%00%0A%7F%FF"},
      {"iPhone 15 Pro", "iPhone%2015%20Pro"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::net::urlEscape(c.in), c.out) << c.in;
}

}  // namespace
