#pragma once
// The palette a dark desktop gives the program (the colours of a common dark theme), for
// pictures under the Fusion style with ZD_SHOTS_DARK=1.
#include <QPalette>

namespace zdshots {

QPalette darkPalette();

}  // namespace zdshots
