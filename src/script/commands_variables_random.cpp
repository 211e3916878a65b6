#include <cstdint>
#include <limits>

#include "common/random.h"
#include "script/commands_variables.h"

namespace tsumugi {

int32_t ScaledRandom(int32_t base, int32_t range) {
  const int r = Random15();
  const double value = static_cast<double>(r) * static_cast<double>(range) / 32767.0 +
                       static_cast<double>(base);
  const float narrowed = static_cast<float>(value);
  // The truncation of a value outside int32 has no defined result; hold it
  // at the limit instead.
  if (narrowed >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (narrowed < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(narrowed);
}

}  // namespace tsumugi
