/*
 * Builds a row of command buttons into the form's lines page and runs the exports, imports and
 * dialogs behind them. The constructor creates the buttons and connects each to a lambda. The file
 * commands meet in exportLines and importLines, which take the file kind as a parameter and ask
 * chooseFile for the path. Both directions take their field names from the lines grid's shown
 * columns, so the grid's present layout decides what is written and what an import is matched
 * against. Failures leave as exceptions, while refused imports are told in a message.
 */
#include "module/ui/clerk_tools.h"

#include <QBoxLayout>
#include <QFile>

#include "module/data/data_module_core.h"
#include "module/lines/line_rules.h"
#include "module/lines/lines_csv.h"
#include "module/lines/lines_sheet.h"
#include "module/ui/frm_copiar_horario.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_sincronizaciones.h"
#include "module/ui/salary_impact_label.h"
#include "platform/core/error.h"
#include "platform/core/sheet_csv.h"
#include "platform/sheets/xlsx_reader.h"
#include "platform/sheets/xlsx_writer.h"
#include "platform/widgets/file_dialogs.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

suite::TSpeedButton* command(const char* name, const char* caption, QWidget* parent) {
    auto* button = new suite::TSpeedButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(QString::fromUtf8(caption));
    // Without a focus policy, a click leaves the keyboard focus where it was, so pressing a
    // command does not by itself take the focus out of an edit.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The lines grid's columns, in their order.
std::vector<std::string> gridFields(const TFrmDiZoduv& form) {
    // Only shown columns count: a hidden column is neither exported nor passed to an import.
    std::vector<std::string> names;
    for (const widgets::GridColumn& column : form.DBGNmDdhod->tableModel().shownColumns())
        names.push_back(column.fieldName);
    return names;
}

// The whole file, refused beyond what an import reads.
std::string fileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("No se pudo leer el archivo '" + path.toStdString() +
                    "': " + file.errorString().toStdString());
    // The size is checked before reading, so an oversized file is never loaded into memory. A file
    // of exactly the limit still passes. The shift by 20 turns bytes into MiB for the message:
    // 67108864 bytes give 64.
    if (static_cast<std::size_t>(file.size()) > sheets::kMaxWorkbookBytes)
        throw Error("El archivo '" + path.toStdString() + "' pasa de " +
                    std::to_string(sheets::kMaxWorkbookBytes >> 20) + " MiB; no se importa.");
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void writeFile(const QString& path, const std::string& text) {
    QFile file(path);
    // A write that stores fewer bytes than the text holds counts as a failure. The flush is part
    // of the condition because QFile buffers: a full disk may only show up there, and the
    // destructor's close would not report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.flush())
        throw Error("No se pudo escribir el archivo '" + path.toStdString() +
                    "': " + file.errorString().toStdString());
}

}  // namespace

// The tools become a child of the form, which deletes them, and keep plain references to all four
// arguments. The form's page and its layout must already exist, so this runs after the form's
// controls are built.
ClerkTools::ClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
                       LineRules& lineRules)
    : QObject(&form), form_(form), dm_(dm), headerRules_(headerRules), lineRules_(lineRules) {
    setObjectName(QStringLiteral("ClerkTools"));
    QWidget* page = form.TabSheet3;
    auto* row = new QHBoxLayout();
    row->addWidget(new SalaryImpactLabel(dm, form.DtsNmDdhod, page));
    // The stretch takes the spare width, keeping the salary label at the left and the buttons at
    // the right.
    row->addStretch(1);
    spbCopiarHorario = command("spbCopiarHorario", "Copiar horario", page);
    spbExportarCsv = command("spbExportarCsv", "Exportar CSV", page);
    spbImportarCsv = command("spbImportarCsv", "Importar CSV", page);
    spbExportarExcel = command("spbExportarExcel", "Exportar a Excel", page);
    spbImportarExcel = command("spbImportarExcel", "Importar de Excel", page);
    spbSincronizaciones = command("spbSincronizaciones", "Sincronizaciones", page);
    for (suite::TSpeedButton* b : {spbCopiarHorario, spbExportarCsv, spbImportarCsv,
                                   spbExportarExcel, spbImportarExcel, spbSincronizaciones})
        row->addWidget(b);
    // The cast is unchecked: the page's layout must be a QBoxLayout, and the row goes in below
    // what it already holds.
    static_cast<QBoxLayout*>(page->layout())->addLayout(row);

    // Held in a public std::function, so the way a path is obtained can be replaced without
    // touching the commands. For example, saving a CSV suggests "horario.csv", while opening one
    // suggests no name.
    chooseFile = [this](bool saving, SheetFile kind) {
        const bool csv = kind == SheetFile::Csv;
        widgets::FileChoice choice;
        choice.objectName =
            saving ? (csv ? QStringLiteral("dlgExportarCsv") : QStringLiteral("dlgExportarExcel"))
                   : (csv ? QStringLiteral("dlgImportarCsv") : QStringLiteral("dlgImportarExcel"));
        choice.caption =
            saving ? QStringLiteral("Exportar líneas") : QStringLiteral("Importar líneas");
        choice.defaultSuffix = csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
        if (saving) choice.suggestedName = QStringLiteral("horario.") + choice.defaultSuffix;
        choice.filter = csv ? QStringLiteral("Hojas de cálculo CSV (*.csv)")
                            : QStringLiteral("Libros de Excel (*.xlsx)");
        choice.saving = saving;
        return widgets::chooseFile(&form_, choice);
    };
    spbCopiarHorario->OnClick = [this](QObject&) {
        // The dialog's constructor reads the current header's contract and teacher, so an empty
        // header dataset is stopped before it is built.
        if (dm_.QryDiZoduv.isEmpty()) throw Error("No hay un horario para copiar.");
        TFrmCopiarHorario(lineRules_, &form_).exec();
    };
    spbExportarCsv->OnClick = [this](QObject&) { exportLines(SheetFile::Csv); };
    spbImportarCsv->OnClick = [this](QObject&) { importLines(SheetFile::Csv); };
    spbExportarExcel->OnClick = [this](QObject&) { exportLines(SheetFile::Xlsx); };
    spbImportarExcel->OnClick = [this](QObject&) { importLines(SheetFile::Xlsx); };
    spbSincronizaciones->OnClick = [this](QObject&) {
        TFrmSincronizaciones(headerRules_, &form_).exec();
    };
}

void ClerkTools::exportLines(SheetFile kind) {
    const suite::Dialogs::Choice scope = suite::dialogs().choose(
        "¿Exportar las líneas de todos los horarios de la empresa? (No: solo el horario actual)");
    if (scope == suite::Dialogs::Choice::Cancel) return;
    const bool company = scope == suite::Dialogs::Choice::Yes;
    std::size_t lines = 0;
    QString path;
    // The CSV text is built in memory before the path is asked for, so a failure while collecting
    // the lines leaves the disk untouched. The workbook writer needs its path at construction, so
    // there the question comes first.
    if (kind == SheetFile::Csv) {
        CsvSheetWriter sheet;
        lines = writeLinesSheet(dm_, gridFields(form_), company, sheet);
        path = chooseFile(true, kind);
        if (path.isEmpty()) return;
        writeFile(path, sheet.text());
    } else {
        path = chooseFile(true, kind);
        if (path.isEmpty()) return;
        sheets::XlsxSheetWriter workbook(path.toStdString(), "Líneas");
        lines = writeLinesSheet(dm_, gridFields(form_), company, workbook);
        // Closing comes before the success message, so an error raised here keeps the clerk from
        // being told that the export succeeded.
        workbook.close();
    }
    suite::dialogs().information("Se exportaron " + std::to_string(lines) + " línea(s) a '" +
                                 path.toStdString() + "'.");
}

void ClerkTools::importLines(SheetFile kind) {
    const QString path = chooseFile(false, kind);
    if (path.isEmpty()) return;
    const std::string bytes = fileBytes(path);
    const BatchOutcome outcome =
        kind == SheetFile::Csv
            ? importLinesCsv(lineRules_, bytes, gridFields(form_))
            : importLinesSheet(lineRules_, sheets::readXlsxSheet(bytes), gridFields(form_));
    // Any refusal means that nothing was saved, so the count is not shown and the refusals are
    // listed instead.
    if (!outcome.refusals.empty()) {
        suite::dialogs().information("No se importó ninguna línea.\n" +
                                     refusalsText(outcome.refusals));
        return;
    }
    // The saved count is told before the later failure is raised; in the other order the clerk
    // would see only an error and might import the same lines again.
    suite::dialogs().information("Se importaron " + std::to_string(outcome.saved) + " línea(s).");
    if (outcome.afterCommitFailure) throw *outcome.afterCommitFailure;  // the lines are stored
}

ClerkTools& attachClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
                             LineRules& lineRules) {
    // The raw new does not leak: the constructor hands the object to the form as its Qt parent, so
    // callers must not delete the returned reference.
    return *new ClerkTools(form, dm, headerRules, lineRules);
}

}  // namespace zd::module::ui
