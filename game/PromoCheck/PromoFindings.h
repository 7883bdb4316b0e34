#pragma once
// What the promotion checker says about a configuration: problems (the game would not take the
// configuration as it stands, or would show something else than it says) and notes (worth
// knowing, changing nothing), each at a place given as a JSON pointer.
#include <string>
#include <vector>

namespace game {

struct PromoFinding {
  bool problem = true;
  std::string pointer;  // "" for the whole file
  std::string message;
};

class PromoFindings {
public:
  void problem(std::string pointer, std::string message) { all_.push_back({true, std::move(pointer), std::move(message)}); }
  void note(std::string pointer, std::string message) { all_.push_back({false, std::move(pointer), std::move(message)}); }

  const std::vector<PromoFinding>& all() const { return all_; }
  size_t problems() const;

private:
  std::vector<PromoFinding> all_;
};

// "/apps/2/icon" -> "apps[2].icon"
std::string promoPlaceText(const std::string& pointer);

}  // namespace game
