/*
 * Gives widgets an object name and an accessible name, the latter taken from their own caption,
 * their tool tip or the label they are buddy of. An accessible name is written only while it is
 * still empty, so the first non-empty one stays.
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
    caption = caption.remove(QLatin1Char('&')).trimmed();
    // Dots and ellipsis characters are counted against the length: "..." gives 3 of 3 and falls
    // back to the tool tip, "Save..." gives 3 of 7 and stays.
    const bool dotsOnly =
        !caption.isEmpty() &&
        caption.count(QLatin1Char('.')) + caption.count(QChar(0x2026)) == caption.size();
    return caption.isEmpty() || dotsOnly ? widget.toolTip() : caption;
}

}  // namespace

void nameControl(QObject* control, const char* name) {
    if (!control) return;
    control->setObjectName(QString::fromLatin1(name));
    auto* widget = qobject_cast<QWidget*>(control);
    if (widget && widget->accessibleName().isEmpty()) widget->setAccessibleName(captionOf(*widget));
}

void nameFromBuddyLabels(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy || !buddy->accessibleName().isEmpty()) continue;
        QString caption = label->text().remove(QLatin1Char('&')).trimmed();
        // "&Name :" becomes "Name :", then "Name " here; the second trim drops the blank.
        if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
        buddy->setAccessibleName(caption.trimmed());
    }
}

}  // namespace zd::widgets
