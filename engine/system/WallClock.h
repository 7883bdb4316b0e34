#pragma once
// Calendar time as the game sees it. A tester can fix the date (--today YYYY-MM-DD);
// the time of day still runs.
#include <optional>
#include <string>

namespace engine::system {

struct Date {
  int year = 1970, month = 1, day = 1;
};

// "YYYY-MM-DD" -> Date; nothing for anything else, including impossible days.
std::optional<Date> parseDate(const std::string& text);

class WallClock {
public:
  WallClock() = default;
  explicit WallClock(std::optional<Date> fixedDate) : fixed_(fixedDate) {}

  // Seconds since the epoch, with fraction.
  double nowSeconds() const;
  // Local calendar date (the fixed one when set).
  Date today() const;
  int dayOfMonth() const { return today().day; }
  // Local hour of the day, 0..23.
  int localHour() const;

private:
  std::optional<Date> fixed_;
};

}  // namespace engine::system
