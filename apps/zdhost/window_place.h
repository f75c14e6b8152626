#pragma once
// The frame's size, place and maximised state, remembered per user of the module in his
// settings (QSettings "horario-docentes" / "ventanas", key "<user>/principal"): put back when
// the frame is made, saved when it is hidden or closed. The first time the frame opens at a
// size that shows the whole form (1280 × 880 logical pixels) cut to 90 % of the screen's
// free area, centred. (The module keeps its own windows' places the same way; the host links
// none of its code.)
#include <QString>

class QMainWindow;

void rememberFramePlace(QMainWindow& frame, const QString& user);
