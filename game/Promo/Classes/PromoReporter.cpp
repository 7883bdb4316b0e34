/*
 * Forwards each call directly to a GoogleAnalytics client held by reference, which must outlive
 * the reporter.
 */
#include "game/Promo/Classes/PromoReporter.h"

namespace game {

void PromoAnalyticsReporter::start(const GoogleAnalyticsOptions& options) { analytics_.init(options); }

void PromoAnalyticsReporter::exception(const std::string& description) { analytics_.error(description, false); }

void PromoAnalyticsReporter::event(const std::string& category, const std::string& action,
                                   std::optional<std::string> label, std::optional<double> value) {
  // An absent label or value is passed as a default-constructed GaValue, so the argument positions
  // stay fixed.
  analytics_.event(category, action, label ? GaValue(*label) : GaValue(), value ? GaValue(*value) : GaValue());
}

}  // namespace game
