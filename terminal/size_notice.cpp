/*
 * Builds the notice in several wordings and returns the first that fits the width.
 */
#include "terminal/size_notice.h"

#include "screen/screen.h"

namespace culverts {

std::string tooSmallNotice(int width, int height) {
  const std::string needed = std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows);
  const std::string has = std::to_string(width) + " x " + std::to_string(height);
  const std::string neededShort =
      std::to_string(kScreenColumns) + "x" + std::to_string(kScreenRows);
  const std::string hasShort = std::to_string(width) + "x" + std::to_string(height);
  const std::string wordings[] = {
      "culverts needs a terminal of at least " + needed + "; this one is " + has,
      "culverts needs at least " + needed + "; this one is " + has,
      "needs at least " + needed + "; this is " + has,
      "needs " + needed + "; this is " + has,
      "needs " + neededShort + ", has " + hasShort,
      "needs " + neededShort,
      neededShort,
  };
  // The wordings must stay ordered from longest to shortest, as the first fit wins: at 60 x 20 the
  // first takes 66 columns and is passed over, the second takes 52 and is returned.
  for (const std::string& wording : wordings) {
    if (static_cast<int>(wording.size()) <= width) {
      return wording;
    }
  }
  return {};
}

}  // namespace culverts
