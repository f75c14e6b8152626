#pragma once
// One "Archivo" for the clerk: the embedded module brings its own menu bar, whose Archivo
// holds the module's entries (print, preview, page setup, …). The host's Salir (Ctrl+Q)
// joins that menu at its end, after a separator, and the host's own menu bar is no longer
// needed. A module without an Archivo of its own (or a window of another process, whose
// widgets the host cannot reach) keeps the host's menu.
class QAction;
class QWidget;

// Adds `exit` to the Archivo menu of `embedded`'s menu bar (the caption compared without its
// '&'); false, and nothing changed, when it has none. `exit` stays owned by its creator.
bool joinModuleFileMenu(QWidget& embedded, QAction& exit);
