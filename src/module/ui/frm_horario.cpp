/*
 * Builds a small fixed-size modal dialog for entering a time of day and returns the picked time.
 * The constructor lays out the controls and starts a one-second timer that keeps the clock text
 * current. Each call of pickTime() resets the format label and the picker, runs the dialog and
 * turns the result into a time or none. Since one instance serves many runs, whatever must not
 * carry over from the last run has to be set again there.
 */
#include "module/ui/frm_horario.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/format_settings.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/dialog_placement.h"
#include "platform/widgets/layout_scale.h"
#include "platform/widgets/readable_colors.h"
#include "platform/widgets/typed_time_edit.h"

namespace zd::module::ui {

TFrmHorario* FrmHorario = nullptr;

namespace {

// Drops the date and anything below a second: 3 May 14:05:09.700 becomes 14:05:09.
QTime toQTime(DateTime value) {
    const DateTime::Parts p = DateTime(value.timePart()).parts();
    return QTime(p.hour, p.minute, p.second);
}

QLabel* boldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-family: Arial; font-weight: bold;"));
    return label;
}

}  // namespace

TFrmHorario::TFrmHorario(QWidget* parent)
    : QDialog(parent),
      LblFormato(new QLabel(this)),
      EdtHoraActual(new QLineEdit(this)),
      DateTimePicker1(new widgets::TypedTimeEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("&Aceptar   "), this)),
      BitBtn2(new QPushButton(QStringLiteral("&Cancelar "), this)),
      Timer1(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Tarsel - Horario - "));
    // CustomizeWindowHint with the title hint alone gives a title bar without close button or
    // system menu, so the clerk leaves by the two buttons or by Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(215, 240);

    auto* PnlTarsel = new QLabel(QStringLiteral("Tarsel"), this);
    PnlTarsel->setFixedSize(192, 64);
    PnlTarsel->setAlignment(Qt::AlignCenter);
    const double scale = widgets::layoutScale(font());  // the desktop's size, not 8 points
    PnlTarsel->setStyleSheet(
        QStringLiteral("font: bold %1pt Arial; color: %2;")
            .arg(20 * scale)
            .arg(widgets::brandColorOn(palette().color(QPalette::Window)).name()));

    auto* Panel2 = new QFrame(this);
    Panel2->setFixedSize(192, 113);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* rows = new QGridLayout(Panel2);
    auto* Label3 = new QLabel(QStringLiteral("Formato de Fecha :"), Panel2);
    Label3->setStyleSheet(QStringLiteral("font-family: Arial;"));
    // Made as a child of the dialog in the initialiser list, so it moves into the panel here, as
    // do the clock and the picker below.
    LblFormato->setParent(Panel2);
    LblFormato->setFixedWidth(177);
    LblFormato->setAlignment(Qt::AlignCenter);
    LblFormato->setStyleSheet(QStringLiteral("font-family: Arial;"));
    EdtHoraActual->setParent(Panel2);
    EdtHoraActual->setReadOnly(true);
    EdtHoraActual->setFocusPolicy(Qt::NoFocus);  // a clock to read, not a field to enter
    EdtHoraActual->setStyleSheet(                // the palette's colours
        QStringLiteral("font: bold %1pt Arial;").arg(11 * scale));
    DateTimePicker1->setParent(Panel2);
    rows->addWidget(Label3, 0, 0, 1, 2);
    rows->addWidget(LblFormato, 1, 0, 1, 2);
    QLabel* Label1 = boldLabel(QStringLiteral("Hora Actual :"), Panel2);
    QLabel* Label2 = boldLabel(QStringLiteral("HORA :"), Panel2);
    rows->addWidget(Label1, 2, 0);
    rows->addWidget(EdtHoraActual, 2, 1);
    rows->addWidget(Label2, 3, 0);
    rows->addWidget(DateTimePicker1, 3, 1);

    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects too
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PnlTarsel, 0, Qt::AlignHCenter);
    layout->addWidget(Panel2, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    setObjectName(QStringLiteral("FrmHorario"));
    ZD_NAME_CONTROL(PnlTarsel);
    ZD_NAME_CONTROL(Panel2);
    ZD_NAME_CONTROL(Label1);
    ZD_NAME_CONTROL(Label2);
    ZD_NAME_CONTROL(Label3);
    ZD_NAME_CONTROL(LblFormato);
    ZD_NAME_CONTROL(EdtHoraActual);
    ZD_NAME_CONTROL(DateTimePicker1);
    ZD_NAME_CONTROL(BitBtn1);
    ZD_NAME_CONTROL(BitBtn2);
    ZD_NAME_CONTROL(Timer1);
    DateTimePicker1->setAccessibleName(QStringLiteral("HORA"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    // Fills the clock at once; the timer's first tick comes a second later and the field would be
    // blank until then.
    Timer1Timer();
    // Runs last, when all the controls, layouts and fixed sizes it works on exist.
    widgets::scaleToFont(*this);
}

void TFrmHorario::Timer1Timer() {
    EdtHoraActual->setText(
        QString::fromStdString(timeToText(DateTime(DateTime::now().timePart()))));
}

std::optional<DateTime> TFrmHorario::pickTime(std::optional<DateTime> initial) {
    LblFormato->setText(QString::fromStdString(formatSettings().shortTime));
    // Set on each run, or the dialog would open with the time left from the previous one.
    DateTimePicker1->setTime(toQTime(initial ? *initial : DateTime::now()));
    // The clerk types the time at once, as written: "1830", "18:30" or "18:30:00".
    const auto selectHours = [this] {
        DateTimePicker1->setFocus();
        DateTimePicker1->setCurrentSection(QDateTimeEdit::HourSection);
        DateTimePicker1->setSelectedSection(QDateTimeEdit::HourSection);
    };
    // Both selections are requested before exec(), which blocks until the dialog closes; the
    // queued one runs inside its event loop.
    selectHours();
    // Closing the last run left the editor unselected; select again once the dialog shows.
    QTimer::singleShot(0, this, selectHours);
    widgets::centreOverActiveWindow(*this);
    // Cancelar and Escape give no value, which keeps a cancelled run distinct from midnight,
    // 00:00:00, a time that can be picked.
    if (exec() != QDialog::Accepted) return std::nullopt;
    const QTime t = DateTimePicker1->time();
    return DateTime::fromTime(t.hour(), t.minute(), t.second());
}

}  // namespace zd::module::ui
