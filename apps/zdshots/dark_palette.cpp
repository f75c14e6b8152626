/*
 * Builds the palette in two passes: one colour per role for all colour groups, then a grey for the
 * text roles of disabled widgets. The order matters, because setColor without a group writes the
 * disabled group too and would overwrite the greys if it ran last.
 */
#include "dark_palette.h"

#include <initializer_list>
#include <utility>

namespace zdshots {

QPalette darkPalette() {
    const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    QPalette p;
    for (const auto& [role, color] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, window},
             {QPalette::WindowText, text},
             {QPalette::Base, base},
             {QPalette::AlternateBase, window},
             {QPalette::ToolTipBase, window},
             {QPalette::ToolTipText, text},
             {QPalette::Text, text},
             {QPalette::Button, window},
             {QPalette::ButtonText, text},
             {QPalette::BrightText, Qt::white},
             {QPalette::Highlight, QColor(0x3d, 0xae, 0xe9)},
             {QPalette::HighlightedText, text},
             {QPalette::PlaceholderText, QColor(0x7f, 0x8c, 0x8d)},
             {QPalette::Light, QColor(0x47, 0x4d, 0x54)},
             {QPalette::Dark, QColor(0x1b, 0x1e, 0x20)},
             {QPalette::Mid, QColor(0x2a, 0x2e, 0x32)}})
        p.setColor(role, color);
    // Only these three roles differ when disabled; backgrounds and the remaining roles keep the
    // colour set above.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x72, 0x76));
    return p;
}

}  // namespace zdshots
