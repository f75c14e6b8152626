/*
 * Builds the weekly page and keeps its picture in step with two data sources. Listeners on the
 * lines and the header do not redraw directly: they mark the picture stale and queue one refresh,
 * which runs from the event loop if the page is visible, or else when it is next shown.
 * `WeekLines` supplies the picture and is told to forget what it holds when the other contracts'
 * lines must be read again. Clicks come back from the view as row indexes and move the current
 * record of the lines.
 */
#include "module/ui/week_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "module/report/week_palette.h"
#include "module/ui/week_view.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/widgets/control_names.h"
#include "suite/services/dialogs.h"

namespace zd::module::ui {
namespace {

// A coloured square and its caption; `name` names the entry (Pnl…), its square (Shp…) and
// its caption (Lbl…), the square read out as the caption.
QWidget* legendEntry(QWidget* parent, const char* name, unsigned fill, unsigned border,
                     int borderWidth, const char* caption) {
    auto* entry = new QWidget(parent);
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* swatch = new QLabel(entry);
    swatch->setFixedSize(16, 12);
    // Padding to six hexadecimal digits matters for colours that begin with zeros: 0x004C77 must
    // give "#004c77", not "#4c77".
    swatch->setStyleSheet(QStringLiteral("background-color: #%1; border: %2px solid #%3;")
                              .arg(fill, 6, 16, QLatin1Char('0'))
                              .arg(borderWidth)
                              .arg(border, 6, 16, QLatin1Char('0')));
    auto* text = new QLabel(QString::fromUtf8(caption), entry);
    row->addWidget(swatch);
    row->addWidget(text);
    swatch->setAccessibleName(text->text());
    widgets::nameControl(entry, ("PnlLeyenda" + std::string(name)).c_str());
    widgets::nameControl(swatch, ("ShpLeyenda" + std::string(name)).c_str());
    widgets::nameControl(text, ("LblLeyenda" + std::string(name)).c_str());
    return entry;
}

}  // namespace

WeekPage::WeekPage(DataModuleCore& dm, db::DataSource& lines, db::DataSource& header,
                   QWidget* parent)
    : QWidget(parent), week_(dm), lines_(lines), header_(header) {
    widgets::nameControl(this, "TbsHorarioSemanal");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    auto* top = new QHBoxLayout();
    controls = top;
    ChkTodosContratos = new QCheckBox(QStringLiteral("Todos los contratos"), this);
    ChkTodosContratos->setToolTip(
        QStringLiteral("Muestra también las líneas de los otros contratos activos del docente"));
    widgets::nameControl(ChkTodosContratos, "ChkTodosContratos");
    top->addWidget(ChkTodosContratos);
    top->addSpacing(16);
    top->addWidget(legendEntry(this, "Diurna", palette::kDayTime, 0x004C77, 1, "Diurna"));
    top->addWidget(legendEntry(this, "Nocturna", palette::kNightTime, 0x9A6A00, 1, "Nocturna"));
    top->addWidget(legendEntry(this, "OtroDiurna", palette::kOtherDayTime, palette::kDayTime, 1,
                               "Otro contrato, diurna"));
    top->addWidget(legendEntry(this, "OtroNocturna", palette::kOtherNightTime, palette::kNightTime,
                               1, "Otro contrato, nocturna"));
    top->addWidget(
        legendEntry(this, "Cruce", 0xFFFFFF, palette::kClashOutline, 3, "Cruce de horario"));
    top->addStretch(1);
    layout->addLayout(top);

    GrdHorarioSemanal = new WeekView(this);
    layout->addWidget(GrdHorarioSemanal, 1);

    // Forgetting comes first; a refresh alone could build the picture from the lines already held.
    connect(ChkTodosContratos, &QCheckBox::toggled, this, [this] {
        week_.forget();
        refresh();
    });
    GrdHorarioSemanal->onLineClicked = [this](int row) { selectLine(row); };
    GrdHorarioSemanal->onLineOpened = [this](int row) {
        selectLine(row);
        if (onOpenLine) onOpenLine();
    };

    linesData_ = lines_.addDataListener([this](db::Field*) { scheduleRefresh(); });
    // Only the step from editing to not editing makes the held lines out of date, so the previous
    // state is remembered in `linesWereEditing_`. Entering an edit just schedules a redraw.
    linesState_ = lines_.addStateListener([this] {
        const db::DataSet* set = lines_.dataSet();
        const bool editing = set && set->isEditing();
        if (linesWereEditing_ && !editing) week_.forget();  // saved, deleted or cancelled
        linesWereEditing_ = editing;
        scheduleRefresh();
    });
    headerData_ = header_.addDataListener([this](db::Field* field) {
        if (!field) scheduleRefresh();  // another header, or the set reopened
    });
}

bool WeekPage::showsOtherContracts() const {
    return ChkTodosContratos->isChecked();
}

// `stale_` is set before the early return so that a hidden page still knows it has to rebuild.
// `pending_` merges a burst of changes into one refresh: ten field changes in one event queue a
// single timer. The timer is bound to the page and does not fire once the page is destroyed.
void WeekPage::scheduleRefresh() {
    stale_ = true;
    if (pending_ || !isVisible()) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        // The page may have been hidden since the timer was queued; `stale_` then stays true and
        // `showEvent` does the work.
        if (isVisible()) refresh();
    });
}

void WeekPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) refresh();
}

void WeekPage::refresh() {
    stale_ = false;
    const db::DataSet* lines = lines_.dataSet();
    // Record numbers start at 1 and picture rows at 0, so record 3 is row 2. During an insert, or
    // without an open set, -1 marks no block as current.
    const int currentRow = lines && lines->active() && lines->state() != db::DataSetState::Insert
                               ? lines->recNo() - 1
                               : -1;
    try {
        GrdHorarioSemanal->setPicture(week_.picture(showsOtherContracts()), currentRow);
    } catch (const std::exception& e) {
        GrdHorarioSemanal->setProblem(std::string("No se pudo leer el horario del docente: ") +
                                      e.what());
    }
}

void WeekPage::selectLine(int row) {
    db::DataSet* lines = lines_.dataSet();
    // The picture is refreshed later than the data, so a clicked row may no longer exist and is
    // checked against the set as it is now.
    if (!lines || !lines->active() || row < 0 || row >= lines->recordCount()) return;
    // A click on the line that is already current leaves the set alone, and with it an edit in
    // progress. During an insert the record number is not taken as the clicked line's, so the move
    // goes ahead.
    if (lines->recNo() == row + 1 && lines->state() != db::DataSetState::Insert) return;
    suite::runShowingErrors([&] { lines->setRecNo(row + 1); });
}

}  // namespace zd::module::ui
