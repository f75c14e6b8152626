#pragma once
// `TbsHorarioSemanal`: the record view's page "Horario Semanal" — the check box "Todos los
// contratos" (`ChkTodosContratos`), a legend of the colours, and the week picture
// `GrdHorarioSemanal` of the current header (week_lines.h, week_view.h).
//
// The picture follows the lines and the header: every data or state change of either data
// source asks for it to be rebuilt once the events under way are done — only while the page
// is shown (a hidden page is rebuilt when it is shown again). The other contracts' lines are
// read again when the header changes, when a line is saved, deleted or cancelled, and when
// the check box changes. A click on a block of the current contract makes its line the
// current one (so the lines grid shows it); a double click also calls onOpenLine. A failed
// read is written in the picture; nothing is lost.
//
// The data module and both data sources are not owned and must outlive the page.
#include <QWidget>
#include <functional>

#include "module/lines/week_lines.h"
#include "platform/core/listeners.h"

class QBoxLayout;
class QCheckBox;

namespace zd::db {
class DataSource;
}

namespace zd::module::ui {

class WeekView;

class WeekPage : public QWidget {
    Q_OBJECT
public:
    WeekPage(DataModuleCore& dm, db::DataSource& lines, db::DataSource& header,
             QWidget* parent = nullptr);

    QCheckBox* ChkTodosContratos;
    WeekView* GrdHorarioSemanal;
    QBoxLayout* controls;  // the row above the picture: the check box, then the legend

    bool showsOtherContracts() const;
    void refresh();  // rebuilds the picture now
    std::function<void()> onOpenLine;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRefresh();
    void selectLine(int row);

    WeekLines week_;
    db::DataSource& lines_;
    db::DataSource& header_;
    Subscription linesData_, linesState_, headerData_;  // dropped with the page
    bool linesWereEditing_ = false;
    bool pending_ = false, stale_ = true;
};

}  // namespace zd::module::ui
