/*
 * Reads dates from text and the system clock; a fixed date changes today() and dayOfMonth() but
 * not nowSeconds() or localHour().
 */
#include "engine/system/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine::system {

std::optional<Date> parseDate(const std::string& text) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // Exactly three conversions must succeed: "2024-1-5" fails on its length, and "2024-1-5xx" has
  // length 10 but fills tail as a fourth.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
  std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                  std::chrono::day{static_cast<unsigned>(d)}};
  // Refuses days the calendar lacks, such as 2023-02-29.
  if (!ymd.ok()) return std::nullopt;
  return Date{y, m, d};
}

double WallClock::nowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

Date WallClock::today() const {
  if (fixed_) return *fixed_;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 mean February 2024.
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int WallClock::localHour() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm.tm_hour;
}

}  // namespace engine::system
