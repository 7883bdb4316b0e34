#pragma once
// The hits the cross-promotion package sends, as one small interface, so the package's
// logic can be exercised without a network; PromoAnalyticsReporter sends them through
// the `PromoAnalytics` instance of the analytics client.
#include <optional>
#include <string>

#include "game/Libs/GoogleAnalytics/GoogleAnalytics.h"

namespace game {

class PromoReporter {
public:
  virtual ~PromoReporter() = default;
  virtual void start(const GoogleAnalyticsOptions& options) = 0;
  // A non-fatal exception hit.
  virtual void exception(const std::string& description) = 0;
  virtual void event(const std::string& category, const std::string& action, std::optional<std::string> label,
                     std::optional<double> value) = 0;
};

class PromoAnalyticsReporter final : public PromoReporter {
public:
  explicit PromoAnalyticsReporter(GoogleAnalytics& promoAnalytics) : analytics_(promoAnalytics) {}

  void start(const GoogleAnalyticsOptions& options) override;
  void exception(const std::string& description) override;
  void event(const std::string& category, const std::string& action, std::optional<std::string> label,
             std::optional<double> value) override;

private:
  GoogleAnalytics& analytics_;
};

}  // namespace game
