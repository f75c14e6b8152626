/*
 * Lets the user choose one free weekly slot for a teaching line. A change in the hours or
 * working-day boxes runs refresh(), which asks the suggestion for slots, rebuilds the table and
 * selects its first row; moving the selection runs showImpact(), and accepting runs choose(). The
 * table's row number is the index into slots_, so the two have to be filled together and in the
 * same order. The working hours are read from the company's saved setting on opening and written
 * back as they change.
 */
#include "module/ui/frm_sugerir_horario.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/schedule_clashes.h"
#include "module/lines/slot_suggestion.h"
#include "module/ui/working_hours_setting.h"

namespace zd::module::ui {
namespace {

// A whole hour of the day shown as "06:00".
class HourSpinBox : public QSpinBox {
public:
    explicit HourSpinBox(QWidget* parent) : QSpinBox(parent) {}

protected:
    // Pads to two digits: 6 shows as "06:00" and 14 as "14:00".
    QString textFromValue(int value) const override {
        return QStringLiteral("%1:00").arg(value, 2, 10, QLatin1Char('0'));
    }
    // Reads what stands before the colon, so "7", "07:00" and "7:30" all give 7; minutes are
    // ignored.
    int valueFromText(const QString& text) const override {
        return text.section(QLatin1Char(':'), 0, 0).trimmed().toInt();
    }
    QValidator::State validate(QString& text, int&) const override {
        bool number = false;
        const int hour = text.section(QLatin1Char(':'), 0, 0).trimmed().toInt(&number);
        // An empty text does not parse as a number, so it is tested first and called Intermediate.
        // As Invalid it would be refused and the box could not be cleared for typing.
        if (text.trimmed().isEmpty()) return QValidator::Intermediate;
        return number && hour >= minimum() && hour <= maximum() ? QValidator::Acceptable
                                                                : QValidator::Invalid;
    }
};

// A value outside the range is clamped: in a box from 1 to 22, a saved 0 shows as 1 and 23 as 22.
QSpinBox* spin(QSpinBox* box, const char* name, int from, int to, int value) {
    box->setObjectName(QString::fromUtf8(name));
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

// Subject "101" named "Álgebra", group "2" and 3 hours give "Línea: 101 Álgebra, grupo 2 — pide 3
// hora(s) a la semana." An empty name or group is left out; an empty subject reads "sin
// asignatura".
QString lineText(const TeachingLine& line, int hours) {
    QString subject =
        QString::fromStdString(line.subject.empty() ? "sin asignatura" : line.subject);
    if (!line.subjectName.empty())
        subject += QStringLiteral(" ") + QString::fromStdString(line.subjectName);
    QString text = QStringLiteral("Línea: ") + subject;
    if (!line.group.empty())
        text += QStringLiteral(", grupo ") + QString::fromStdString(line.group);
    return text + QStringLiteral(" — pide %1 hora(s) a la semana.").arg(hours);
}

}  // namespace

TFrmSugerirHorario::TFrmSugerirHorario(const SlotSuggestion& suggestion, int company,
                                       QWidget* parent)
    : QDialog(parent), suggestion_(suggestion), company_(company) {
    setObjectName(QStringLiteral("FrmSugerirHorario"));
    setWindowTitle(QStringLiteral("Sugerir horario"));
    resize(680, 460);

    LblLinea = label("LblLinea", lineText(suggestion.line(), suggestion.lineHours()), this);
    LblLinea->setWordWrap(true);

    const WorkingHours within = savedWorkingHours(company_);
    SpnHoras = spin(new QSpinBox(this), "SpnHoras", 1, 22, suggestion.lineHours());
    SpnHoras->setSuffix(QStringLiteral(" h"));
    // The ranges, 1 to 22 here and 2 to 23 below, leave a later end for any start. The pair can
    // still be inverted, say from 20 to 8, and refresh() handles that case.
    SpnJornadaDesde = spin(new HourSpinBox(this), "SpnJornadaDesde", 1, 22, within.from);
    SpnJornadaHasta = spin(new HourSpinBox(this), "SpnJornadaHasta", 2, 23, within.to);
    auto* hoursCaption = label("LblHoras", QStringLiteral("&Horas:"), this);
    hoursCaption->setBuddy(SpnHoras);
    auto* fromCaption = label("LblJornadaDesde", QStringLiteral("&Jornada desde"), this);
    fromCaption->setBuddy(SpnJornadaDesde);
    auto* toCaption = label("LblJornadaHasta", QStringLiteral("ha&sta"), this);
    toCaption->setBuddy(SpnJornadaHasta);
    auto* controls = new QHBoxLayout();
    controls->addWidget(hoursCaption);
    controls->addWidget(SpnHoras);
    controls->addSpacing(16);
    controls->addWidget(fromCaption);
    controls->addWidget(SpnJornadaDesde);
    controls->addWidget(toCaption);
    controls->addWidget(SpnJornadaHasta);
    controls->addStretch(1);

    QString note;
    // The case with both kinds of hours must be tested first, since either single test would also
    // match it. The note only explains the limits; no slot is filtered here.
    if (suggestion.keepsDayTime() && suggestion.keepsNightTime())
        note = QStringLiteral(
            "La línea ya tiene horas diurnas y nocturnas, que no se pueden "
            "borrar: se ofrecen solo horarios que pasan por las 18:00.");
    else if (suggestion.keepsNightTime())
        note = QStringLiteral(
            "La línea ya tiene horas nocturnas, que no se pueden borrar: se "
            "ofrecen solo horarios con horas nocturnas.");
    else if (suggestion.keepsDayTime())
        note = QStringLiteral(
            "La línea ya tiene horas diurnas, que no se pueden borrar: se "
            "ofrecen solo horarios con horas diurnas.");
    LblNota = label("LblNota", note, this);
    LblNota->setWordWrap(true);
    // A hidden label takes no room in the layout, so a line with no kept hours shows no gap.
    LblNota->setVisible(!note.isEmpty());

    GrdHorariosLibres = new QTableWidget(0, 5, this);
    GrdHorariosLibres->setObjectName(QStringLiteral("GrdHorariosLibres"));
    GrdHorariosLibres->setHorizontalHeaderLabels(
        {QStringLiteral("Día"), QStringLiteral("Horario"), QStringLiteral("Horas diurnas"),
         QStringLiteral("Horas nocturnas"), QStringLiteral("Observación")});
    GrdHorariosLibres->setAccessibleName(QStringLiteral("Horarios libres"));
    GrdHorariosLibres->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdHorariosLibres->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdHorariosLibres->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdHorariosLibres->setTabKeyNavigation(false);  // Tab leaves the list, as in a form
    GrdHorariosLibres->verticalHeader()->setVisible(false);
    GrdHorariosLibres->horizontalHeader()->setStretchLastSection(true);

    LblResumen = label("LblResumen", QString(), this);
    LblImpactoSugerido = label("LblImpactoSugerido", QString(), this);

    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setDefault(true);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(LblResumen, 1);
    buttons->addWidget(BtnAceptar);
    buttons->addWidget(BtnCancelar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblLinea);
    layout->addLayout(controls);
    layout->addWidget(LblNota);
    layout->addWidget(GrdHorariosLibres, 1);
    layout->addWidget(LblImpactoSugerido);
    layout->addLayout(buttons);
    // Tab would otherwise follow the order of creation, in which the boxes precede the list. The
    // chain starts at the list, which also gets the focus on opening.
    setTabOrder(GrdHorariosLibres, SpnHoras);
    setTabOrder(SpnHoras, SpnJornadaDesde);
    setTabOrder(SpnJornadaDesde, SpnJornadaHasta);
    setTabOrder(SpnJornadaHasta, BtnAceptar);
    setTabOrder(BtnAceptar, BtnCancelar);

    // Connected after the boxes have their initial values: an earlier change would run refresh()
    // before the table and labels exist. The explicit refresh() below does the first fill.
    for (QSpinBox* box : {SpnHoras, SpnJornadaDesde, SpnJornadaHasta})
        connect(box, &QSpinBox::valueChanged, this, [this] { refresh(); });
    connect(GrdHorariosLibres, &QTableWidget::currentCellChanged, this, [this] { showImpact(); });
    connect(GrdHorariosLibres, &QTableWidget::cellDoubleClicked, this, [this] { choose(); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { choose(); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
    GrdHorariosLibres->setFocus();
}

void TFrmSugerirHorario::refresh() {
    const WorkingHours within{SpnJornadaDesde->value(), SpnJornadaHasta->value()};
    const int hours = SpnHoras->value();
    // slots_ is replaced before the table is touched, because shrinking the table can move the
    // current cell and so call showImpact(), which checks the row against slots_.
    slots_ = suggestion_.freeSlotsFor(hours, within);
    // Saved on each valid change, even if the dialog is cancelled later. While the start is not
    // before the end, the last valid pair stays stored.
    if (within.valid()) saveWorkingHours(company_, within);

    GrdHorariosLibres->setRowCount(static_cast<int>(slots_.size()));
    for (int row = 0; row < static_cast<int>(slots_.size()); ++row) {
        const FreeSlot& slot = slots_[static_cast<std::size_t>(row)];
        // Five cells in the order of the header titles; the column loop below and the centred
        // columns 2 and 3, the day and night hours, depend on that order.
        const QString cells[] = {
            QString::fromStdString(dayName(slot.day)),
            QString::fromStdString(spanText(DaySpan{slot.start, slot.end})),
            QString::number(slot.dayHours()), QString::number(slot.nightHours()),
            slot.subjectDay ? QStringLiteral("Ese día ya dicta la asignatura") : QString()};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == 2 || column == 3) item->setTextAlignment(Qt::AlignCenter);
            GrdHorariosLibres->setItem(row, column, item);
        }
    }
    GrdHorariosLibres->resizeColumnsToContents();
    GrdHorariosLibres->horizontalHeader()->setStretchLastSection(true);

    const QString range = QStringLiteral("entre las %1 y las %2")
                              .arg(SpnJornadaDesde->text(), SpnJornadaHasta->text());
    // Tested before the empty list, so that an inverted working day is reported as such and not as
    // a lack of free slots.
    if (!within.valid())
        LblResumen->setText(QStringLiteral("La jornada debe terminar después de empezar."));
    else if (slots_.empty())
        LblResumen->setText(
            QStringLiteral("No hay horarios libres de %1 hora(s) %2.").arg(hours).arg(range));
    else
        LblResumen->setText(QStringLiteral("%1 horario(s) libre(s) de %2 hora(s) %3.")
                                .arg(slots_.size())
                                .arg(hours)
                                .arg(range));
    BtnAceptar->setEnabled(!slots_.empty());
    // Any change of hours goes back to the first slot; a row selected earlier is not kept.
    if (!slots_.empty()) GrdHorariosLibres->setCurrentCell(0, 0);
    // Needed besides the signal: when cell 0,0 was already current, setCurrentCell emits nothing
    // although the slot in that row may be another. With no slots this call clears the label.
    showImpact();
}

void TFrmSugerirHorario::showImpact() {
    const int row = GrdHorariosLibres->currentRow();
    // currentRow() is -1 when nothing is selected, and the row may lie past the end while
    // refresh() is rebuilding the table.
    if (row < 0 || row >= static_cast<int>(slots_.size())) {
        LblImpactoSugerido->clear();
        return;
    }
    const FreeSlot& slot = slots_[static_cast<std::size_t>(row)];
    LblImpactoSugerido->setText(
        QStringLiteral("%1: ").arg(QString::fromStdString(slotText(slot))) +
        QString::fromStdString(salaryImpactText(suggestion_.impactOf(slot))));
}

// Reached from Aceptar and from a double click. Without a valid row the dialog stays open;
// otherwise the slot is copied before accept() closes the dialog, so it is in chosen_ when exec()
// returns. Cancelling leaves chosen_ untouched.
void TFrmSugerirHorario::choose() {
    const int row = GrdHorariosLibres->currentRow();
    if (row < 0 || row >= static_cast<int>(slots_.size())) return;
    chosen_ = slots_[static_cast<std::size_t>(row)];
    accept();
}

}  // namespace zd::module::ui
