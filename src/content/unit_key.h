#pragma once
// The unit key: kodbl + "x" + kodmod + "x" + kodun, the name of a unit's column in the
// trajectory table ("01x02x03").
#include "content/codes.h"

#include <string>
#include <string_view>

namespace content {

std::string unitKey(const UnitCodes& codes);

// Splits a key back into its codes. Blanks around the key are removed first; every
// lowercase "x" moves on to the next code and any other character (an uppercase "X"
// too) is appended to the code being collected; characters after a third "x" are
// dropped. A key without "x" gives the whole key as `kodbl` and empty other codes.
UnitCodes splitUnitKey(std::string_view key);

} // namespace content
