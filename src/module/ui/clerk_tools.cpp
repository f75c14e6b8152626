#include "module/ui/clerk_tools.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>

#include "module/data/data_module_core.h"
#include "module/lines/line_rules.h"
#include "module/lines/lines_csv.h"
#include "module/ui/frm_copiar_horario.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_sincronizaciones.h"
#include "module/ui/salary_impact_label.h"
#include "platform/core/error.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

suite::TSpeedButton* command(const char* name, const char* caption, QWidget* parent) {
    auto* button = new suite::TSpeedButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(QString::fromUtf8(caption));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The lines grid's columns, in their order.
std::vector<std::string> gridFields(const TFrmDiZoduv& form) {
    std::vector<std::string> names;
    for (const widgets::GridColumn& column : form.DBGNmDdhod->tableModel().shownColumns())
        names.push_back(column.fieldName);
    return names;
}

}  // namespace

ClerkTools::ClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
                       LineRules& lineRules)
    : QObject(&form), form_(form), dm_(dm), headerRules_(headerRules), lineRules_(lineRules) {
    setObjectName(QStringLiteral("ClerkTools"));
    QWidget* page = form.TabSheet3;
    auto* row = new QHBoxLayout();
    row->addWidget(new SalaryImpactLabel(dm, form.DtsNmDdhod, page));
    row->addStretch(1);
    spbCopiarHorario = command("spbCopiarHorario", "Copiar horario", page);
    spbExportarCsv = command("spbExportarCsv", "Exportar", page);
    spbImportarCsv = command("spbImportarCsv", "Importar", page);
    spbSincronizaciones = command("spbSincronizaciones", "Sincronizaciones", page);
    for (suite::TSpeedButton* b :
         {spbCopiarHorario, spbExportarCsv, spbImportarCsv, spbSincronizaciones})
        row->addWidget(b);
    static_cast<QBoxLayout*>(page->layout())->addLayout(row);

    chooseFile = [this](bool saving) {
        const QString filter = QStringLiteral("Hojas de cálculo CSV (*.csv)");
        return saving ? QFileDialog::getSaveFileName(&form_, QStringLiteral("Exportar líneas"),
                                                     QStringLiteral("horario.csv"), filter)
                      : QFileDialog::getOpenFileName(&form_, QStringLiteral("Importar líneas"),
                                                     QString(), filter);
    };
    spbCopiarHorario->OnClick = [this](QObject&) {
        if (dm_.QryDiZoduv.isEmpty()) throw Error("No hay un horario para copiar.");
        TFrmCopiarHorario(lineRules_, &form_).exec();
    };
    spbExportarCsv->OnClick = [this](QObject&) { exportCsv(); };
    spbImportarCsv->OnClick = [this](QObject&) { importCsv(); };
    spbSincronizaciones->OnClick = [this](QObject&) {
        TFrmSincronizaciones(headerRules_, &form_).exec();
    };
}

void ClerkTools::exportCsv() {
    const bool company = suite::dialogs().confirm(
        "¿Exportar las líneas de todos los horarios de la empresa? (No: solo el horario actual)");
    const std::string text = exportLinesCsv(dm_, gridFields(form_), company);
    const QString path = chooseFile(true);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush())
        throw Error("No se pudo escribir el archivo '" + path.toStdString() +
                    "': " + file.errorString().toStdString());
}

void ClerkTools::importCsv() {
    const QString path = chooseFile(false);
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("No se pudo leer el archivo '" + path.toStdString() +
                    "': " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    const BatchOutcome outcome = importLinesCsv(
        lineRules_, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        gridFields(form_));
    if (!outcome.refusals.empty()) {
        suite::dialogs().information("No se importó ninguna línea.\n" +
                                     refusalsText(outcome.refusals));
        return;
    }
    suite::dialogs().information("Se importaron " + std::to_string(outcome.saved) + " línea(s).");
    if (outcome.afterCommitFailure) throw *outcome.afterCommitFailure;  // the lines are stored
}

ClerkTools& attachClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
                             LineRules& lineRules) {
    return *new ClerkTools(form, dm, headerRules, lineRules);
}

}  // namespace zd::module::ui
