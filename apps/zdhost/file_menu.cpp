/*
 * Appends the host's exit action to the module's own menu: the first bar entry that has a menu and
 * the right caption is taken, and the action is added only if absent, so repeated calls change
 * nothing.
 */
#include "file_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

QMenu* fileMenuOf(const QWidget& embedded) {
    for (const QMenuBar* bar : embedded.findChildren<QMenuBar*>())
        for (QAction* entry : bar->actions())
            if (entry->menu() &&
                entry->text().remove(QLatin1Char('&')) == QStringLiteral("Archivo"))
                return entry->menu();
    return nullptr;
}

}  // namespace

bool joinModuleFileMenu(QWidget& embedded, QAction& exit) {
    QMenu* file = fileMenuOf(embedded);
    if (!file) return false;
    if (!file->actions().contains(&exit)) {
        if (!file->actions().isEmpty()) file->addSeparator();
        file->addAction(&exit);
    }
    return true;
}
