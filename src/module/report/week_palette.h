#pragma once
// The colours of the week picture, shared by the week page and the weekly report, as
// 0xRRGGBB. Day-time and night-time are told apart by colour-blind-safe hues (blue and
// orange of the Okabe–Ito palette) and, for other contracts, lighter shades of the same
// hues; a clash is a thick red outline and a written mark, not a colour alone.
#include "module/lines/week_blocks.h"

namespace zd::module::palette {

inline constexpr unsigned kDayTime = 0x0072B2;         // blue
inline constexpr unsigned kNightTime = 0xE69F00;       // orange
inline constexpr unsigned kOtherDayTime = 0xB3D4EA;    // light blue
inline constexpr unsigned kOtherNightTime = 0xF6DDA6;  // light orange
inline constexpr unsigned kClashOutline = 0xD00000;    // red
inline constexpr unsigned kGridLine = 0xC8C8C8;
inline constexpr unsigned kHourLine = 0x909090;
inline constexpr unsigned kHeading = 0xE9E9E9;

struct BlockColours {
    unsigned fill, text, outline;
};

inline BlockColours coloursOf(const WeekBlock& block) {
    const bool night = block.span.night;
    BlockColours c{};
    if (block.currentContract) {
        c.fill = night ? kNightTime : kDayTime;
        c.text = night ? 0x000000 : 0xFFFFFF;
        c.outline = night ? 0x9A6A00 : 0x004C77;
    } else {
        c.fill = night ? kOtherNightTime : kOtherDayTime;
        c.text = 0x000000;
        c.outline = night ? kNightTime : kDayTime;
    }
    if (block.clash) c.outline = kClashOutline;
    return c;
}

}  // namespace zd::module::palette
