#include "game/Classes/SavedState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/GameConfig.h"

namespace game {
namespace {

using Json = nlohmann::json;

// The largest whole number a double holds exactly, with room to spare.
constexpr double kMaxCount = 9.0e15;

template <typename T>
struct NumberOf {
  using type = T;
};
template <typename T>
struct NumberOf<std::optional<T>> {
  using type = T;
};

// The numbers a field can hold: an integer field also takes no fraction.
template <typename Field>
double lowest() {
  using N = typename NumberOf<Field>::type;
  if constexpr (std::is_integral_v<N>) return std::max(double(std::numeric_limits<N>::min()), -kMaxCount);
  return -kMaxCount;
}
template <typename Field>
double highest() {
  using N = typename NumberOf<Field>::type;
  if constexpr (std::is_integral_v<N>) return std::min(double(std::numeric_limits<N>::max()), kMaxCount);
  return kMaxCount;
}

// Counts are whole numbers: a fraction is cut off, a value no integer can hold is no count.
std::optional<long long> toCount(const Json& value) {
  auto n = toNumber(value);
  if (!n || std::abs(*n) > kMaxCount) return std::nullopt;
  return static_cast<long long>(std::trunc(*n));
}

// A slot named "3.5" is no slot rather than a second name for slot 3.
std::optional<int> toSlot(const Json& value) {
  auto n = toNumber(value);
  if (!n || *n != std::trunc(*n) || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

// Whole numbers are written without a fraction, so the file reads "speedSetting":0.
Json number(double v) {
  if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) <= 9.0e15) return static_cast<long long>(v);
  return v;
}

bool isEmptyContainer(const Json& v) { return (v.is_array() || v.is_object()) && v.empty(); }

// A null entry is no entry (the older array shape fills the slots not yet found with it); an
// entry that is no count is no entry either and is counted in `dropped`, so the file is copied
// aside before the next save.
std::optional<long long> takeCount(const Json& count, int& dropped) {
  if (count.is_null()) return std::nullopt;
  const auto c = toCount(count);
  if (!c) ++dropped;
  return c;
}

// A dinosaur's negative count is shown as stored.
std::map<std::string, long long> readDinoTrophies(const Json& v, int& dropped) {
  std::map<std::string, long long> out;
  if (!v.is_object()) return out;
  for (const auto& [name, count] : v.items())
    if (const auto c = takeCount(count, dropped)) out[name] = *c;
  return out;
}

// An array's element k is slot k counted from 1; an object names its slots in decimal. A slot
// outside 1 to 90, or a negative count (which the collection shows as 0), is no entry: dropped.
std::map<int, long long> readDropTrophies(const Json& v, int& dropped) {
  std::map<int, long long> out;
  auto take = [&](std::optional<int> slot, const Json& count) {
    const auto c = takeCount(count, dropped);
    if (!c) return;
    if (slot && *slot >= 1 && *slot <= GameConfig::MaxDropIcon && *c >= 0) out[*slot] = *c;
    else ++dropped;
  };
  if (v.is_array()) {
    // Past slot 90 every element is "slot 91": out of range all the same.
    for (size_t i = 0; i < v.size(); ++i) take(int(std::min<size_t>(i + 1, GameConfig::MaxDropIcon + 1)), v[i]);
  } else if (v.is_object()) {
    for (const auto& [name, count] : v.items()) take(toSlot(Json(name)), count);
  }
  return out;
}

bool isStringArray(const Json& v) {
  if (!v.is_array()) return false;
  for (const auto& e : v) {
    if (!e.is_string()) return false;
  }
  return true;
}

// A value dropped from a field init leaves unset would be left out of the next write, and
// the load after it would take the absent key's value: it takes that value now, so the
// record written is the record read.
template <typename T, typename Absent>
void fallBack(std::optional<T>& field, const Absent& absent) {
  if (!field) field = absent;
}
template <typename Field, typename Absent>
void fallBack(Field&, const Absent&) {}

// One key at a time: absent or null takes `absent`; the right type is taken as stored;
// any other type, or a number out of its range, keeps the field as init left it (see
// fallBack) and counts as dropped.
class Reader {
public:
  explicit Reader(const Json& saved) : saved_(saved) {}

  const Json* present(const char* key) const {
    auto it = saved_.find(key);
    if (it == saved_.end() || it->is_null()) return nullptr;
    return &*it;
  }

  void wrongType(const char* key) {
    ++dropped;
    engine::logLine(std::string("data.json: \"") + key + "\" has an unexpected type; the default stays");
  }

  void outOfRange(const char* key) {
    ++dropped;
    engine::logLine(std::string("data.json: \"") + key + "\" is out of range; the default stays");
  }

  void boolean(const char* key, bool absent, bool& field) {
    const Json* v = present(key);
    if (!v) field = absent;
    else if (v->is_boolean()) field = v->get<bool>();
    else wrongType(key);
  }

  // A number from lo to hi; an integer field also refuses a fraction.
  template <typename Field, typename Absent>
  void numeric(const char* key, Absent absent, Field& field, double lo = lowest<Field>(),
               double hi = highest<Field>()) {
    using N = typename NumberOf<Field>::type;
    constexpr bool whole = std::is_integral_v<N>;
    const Json* v = present(key);
    if (!v) {
      field = absent;
    } else if (!v->is_number()) {
      wrongType(key);
      fallBack(field, absent);
    } else {
      const double n = v->get<double>();
      if (std::isfinite(n) && n >= lo && n <= hi && (!whole || n == std::trunc(n))) {
        field = static_cast<N>(n);
      } else {
        outOfRange(key);
        fallBack(field, absent);
      }
    }
  }

  template <typename Check, typename Convert, typename Field, typename Absent>
  void value(const char* key, Absent absent, Field& field, Check ok, Convert convert) {
    const Json* v = present(key);
    if (!v) {
      field = absent;
    } else if (ok(*v)) {
      field = convert(*v);
    } else {
      wrongType(key);
      fallBack(field, absent);
    }
  }

  int dropped = 0;

private:
  const Json& saved_;
};

// One saved key: how its value is read into its field and written from it. A field is
// named once, here, for both ways.
struct SavedKey {
  const char* key;
  // None for a key that is written but never read back.
  std::function<void(Reader&, const char* key, const SavedStateFallbacks&, SavedFields&)> read;
  // Nothing for a field that is not set: the key is left out.
  std::function<std::optional<Json>(const SavedFields&)> write;
};

template <typename T>
constexpr bool kIsOptional = false;
template <typename T>
constexpr bool kIsOptional<std::optional<T>> = true;

// The field as it is: an unset optional is left out, a number is written by number().
template <typename T>
std::optional<Json> writeField(const T& field) {
  if constexpr (kIsOptional<T>) {
    if (!field) return std::nullopt;
    return writeField(*field);
  } else if constexpr (std::is_floating_point_v<T>) {
    return number(field);
  } else {
    return Json(field);
  }
}

template <typename T>
std::function<std::optional<Json>(const SavedFields&)> writes(T SavedFields::*field) {
  return [field](const SavedFields& s) { return writeField(s.*field); };
}

// An absent key's value: a constant, or what the fallbacks give for it.
template <typename Absent>
auto absentValue(const Absent& absent, const SavedStateFallbacks& fallbacks) {
  if constexpr (std::is_invocable_v<Absent, const SavedStateFallbacks&>) return absent(fallbacks);
  else return absent;
}

SavedKey flagKey(const char* key, bool SavedFields::*field, bool absent) {
  return {key,
          [field, absent](Reader& r, const char* k, const SavedStateFallbacks&, SavedFields& s) {
            r.boolean(k, absent, s.*field);
          },
          writes(field)};
}

template <typename T, typename Absent>
SavedKey numberKey(const char* key, T SavedFields::*field, Absent absent, double lo = lowest<T>(),
                   double hi = highest<T>()) {
  return {key,
          [field, absent, lo, hi](Reader& r, const char* k, const SavedStateFallbacks& fallbacks, SavedFields& s) {
            r.numeric(k, absentValue(absent, fallbacks), s.*field, lo, hi);
          },
          writes(field)};
}

// A value of its own JSON type (`ok`), taken as `convert` makes it.
template <typename T, typename Absent, typename Check, typename Convert>
SavedKey valueKey(const char* key, T SavedFields::*field, Absent absent, Check ok, Convert convert) {
  return {key,
          [field, absent, ok, convert](Reader& r, const char* k, const SavedStateFallbacks& fallbacks, SavedFields& s) {
            r.value(k, absentValue(absent, fallbacks), s.*field, ok, convert);
          },
          writes(field)};
}

Json dinoTrophiesJson(const std::map<std::string, long long>& dinos) {
  Json out = Json::object();
  for (const auto& [name, count] : dinos) out[name] = count;
  return out;
}

// Slots 1 to 90 without gaps make the array of 90 counts; any other set of slots is
// written as an object keyed by the slot in decimal, so nothing is lost.
Json dropTrophiesJson(const std::map<int, long long>& drops) {
  constexpr size_t kSlots = GameConfig::MaxDropIcon;
  bool complete = drops.size() == kSlots && drops.begin()->first == 1 && drops.rbegin()->first == int(kSlots);
  Json out = drops.empty() || complete ? Json::array() : Json::object();
  for (const auto& [slot, count] : drops) {
    if (complete) out.push_back(count);
    else out[std::to_string(slot)] = count;
  }
  return out;
}

bool isString(const Json& v) { return v.is_string(); }
bool isArrayOrObject(const Json& v) { return v.is_array() || v.is_object(); }
Json asStored(const Json& v) { return v; }

// The 26 keys, in the order they are read.
const std::vector<SavedKey>& savedKeys() {
  static const std::vector<SavedKey> keys = {
      valueKey("levels", &SavedFields::levels, [](const SavedStateFallbacks& f) { return f.levels; }, isStringArray,
               [](const Json& v) { return v.get<std::vector<std::string>>(); }),
      flagKey("rateApp", &SavedFields::rateApp, false),
      numberKey("gameMode", &SavedFields::gameMode, [](const SavedStateFallbacks& f) { return f.gameMode; }),
      numberKey("difficulty", &SavedFields::difficulty, 1),
      numberKey("numberOfLaunches", &SavedFields::numberOfLaunches, 1),
      flagKey("cviSetting", &SavedFields::cviSetting, false),
      flagKey("rewardSetting", &SavedFields::rewardSetting, true),
      flagKey("musicSetting", &SavedFields::musicSetting, true),
      flagKey("soundSetting", &SavedFields::soundSetting, true),
      // Written but never read back: the speed always starts at 0.
      {"speedSetting", nullptr, writes(&SavedFields::speedSetting)},
      numberKey("sizeSetting", &SavedFields::sizeSetting, 0.4),
      valueKey("audioLocale", &SavedFields::audioLocale, std::optional<std::string>(), isString,
               [](const Json& v) { return std::optional<std::string>(v.get<std::string>()); }),
      valueKey("fillData", &SavedFields::fillData, Json::array(), isArrayOrObject, asStored),
      valueKey("drawData", &SavedFields::drawData, Json::array(), isArrayOrObject, asStored),
      valueKey("dinosCollected", &SavedFields::dinosCollected, Json::array(),
               [](const Json& v) { return v.is_array() || isEmptyContainer(v); }, asStored),
      // The previous level's draw: 0 (none yet) or an entry of the catalogue.
      numberKey("lastDino", &SavedFields::lastDino, 0, 0, GameConfig::MaxDinoIcon),
      numberKey("lastDrop1", &SavedFields::lastDrop1, 0, 0, GameConfig::MaxDropIcon),
      numberKey("lastDrop2", &SavedFields::lastDrop2, 0, 0, GameConfig::MaxDropIcon),
      {"dinoTrophies",
       [](Reader& r, const char* k, const SavedStateFallbacks&, SavedFields& s) {
         r.value(k, std::map<std::string, long long>(), s.dinoTrophies,
                 [](const Json& v) { return v.is_object() || isEmptyContainer(v); },
                 [&r](const Json& v) { return readDinoTrophies(v, r.dropped); });
       },
       [](const SavedFields& s) { return std::optional<Json>(dinoTrophiesJson(s.dinoTrophies)); }},
      {"dropTrophies",
       [](Reader& r, const char* k, const SavedStateFallbacks&, SavedFields& s) {
         r.value(k, std::map<int, long long>(), s.dropTrophies, isArrayOrObject,
                 [&r](const Json& v) { return readDropTrophies(v, r.dropped); });
       },
       [](const SavedFields& s) { return std::optional<Json>(dropTrophiesJson(s.dropTrophies)); }},
      numberKey("puzzlesCompleted", &SavedFields::puzzlesCompleted, 0),
      numberKey("appLaunchTimeStamp", &SavedFields::appLaunchTimeStamp,
                [](const SavedStateFallbacks& f) { return f.now; }),
      numberKey("sessions", &SavedFields::sessions, 1),
      flagKey("userConsent", &SavedFields::userConsent, false),
      // Without a stored id the one init drew stays, and the next write keeps it.
      {"uuid",
       [](Reader& r, const char* k, const SavedStateFallbacks&, SavedFields& s) {
         r.value(k, s.UUID, s.UUID, isString, [](const Json& v) { return v.get<std::string>(); });
       },
       writes(&SavedFields::UUID)},
      flagKey("didEnterGameScene", &SavedFields::didEnterGameScene, false),
  };
  return keys;
}

}  // namespace

std::optional<double> toNumber(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  size_t begin = s.find_first_not_of(" \t\r\n");
  size_t end = s.find_last_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  const char* first = s.data() + begin;
  const char* last = s.data() + end + 1;
  if (*first == '+') ++first;
  double out = 0;
  if (!engine::parseDouble(std::string_view(first, size_t(last - first)), out) || !std::isfinite(out)) return std::nullopt;
  return out;
}

int applySavedState(const Json& saved, const SavedStateFallbacks& fallbacks, GlobalState& state) {
  Reader r(saved);
  for (const SavedKey& k : savedKeys())
    if (k.read) k.read(r, k.key, fallbacks, state);
  if (r.dropped > 0) engine::logLine("data.json: " + std::to_string(r.dropped) + " stored value(s) dropped");
  return r.dropped;
}

Json savedStateJson(const GlobalState& state) {
  Json out = Json::object();
  for (const SavedKey& k : savedKeys())
    if (auto value = k.write(state)) out[k.key] = std::move(*value);
  return out;
}

}  // namespace game
