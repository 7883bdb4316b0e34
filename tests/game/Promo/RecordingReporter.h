/*
 * Turns each exception or event into one string joined with bars, so a test can count exact
 * matches. start() adds no hit and only keeps the options.
 */
#pragma once
// Keeps every hit the promotion package sends, as one line per hit.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/Promo/Classes/PromoReporter.h"

namespace game::testing {

class RecordingReporter final : public PromoReporter {
public:
  void start(const GoogleAnalyticsOptions& o) override { options = o; }
  void exception(const std::string& description) override { hits.push_back("exception|" + description); }
  void event(const std::string& category, const std::string& action, std::optional<std::string> label,
             std::optional<double> value) override {
    hits.push_back("event|" + category + "|" + action + "|" + (label ? *label : "<none>") + "|" +
                   (value ? "value" : "<none>"));
    // Only events add here, so indices differ from those of `hits` once an exception was recorded.
    values.push_back(value);
  }

  size_t count(const std::string& hit) const { return static_cast<size_t>(std::count(hits.begin(), hits.end(), hit)); }

  std::optional<GoogleAnalyticsOptions> options;
  std::vector<std::string> hits;
  std::vector<std::optional<double>> values;
};

}  // namespace game::testing
