/*
 * Gives a control its object name and, if it is a widget, an accessible name taken from its
 * caption or tooltip.
 */
#include "platform/widgets/control_names.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QString>

namespace zd::widgets {
namespace {

QString captionOf(const QWidget& widget) {
    QString caption;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        caption = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        caption = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        caption = group->title();
    else if (const auto* menu = qobject_cast<const QMenu*>(&widget))
        caption = menu->title();
    // "&Guardar" is read as "Guardar"; the mark only underlines the access key.
    caption = caption.remove(QLatin1Char('&')).trimmed();
    return caption.isEmpty() ? widget.toolTip() : caption;
}

}  // namespace

void nameControl(QObject* control, const char* name) {
    if (!control) return;
    control->setObjectName(QString::fromLatin1(name));
    auto* widget = qobject_cast<QWidget*>(control);
    // A name set earlier wins. The caption is read just once, so it must be set before this call.
    if (widget && widget->accessibleName().isEmpty()) widget->setAccessibleName(captionOf(*widget));
}

}  // namespace zd::widgets
