#pragma once
// The clerk's tools row of the main form's "&General" page, under the lines: the salary
// effect of the line being edited (LblImpactoSalarial) and the commands that work on whole
// schedules — "Copiar horario" (spbCopiarHorario), the lines as a CSV sheet, "Exportar CSV"
// (spbExportarCsv) and "Importar CSV" (spbImportarCsv), or as an Excel workbook, "Exportar a
// Excel" (spbExportarExcel) and "Importar de Excel" (spbImportarExcel), both read back
// through the same checks and transaction (module/lines/lines_sheet.h) — and
// "Sincronizaciones" (spbSincronizaciones).
#include <QObject>
#include <QString>
#include <functional>

namespace zd::module {
class DataModuleCore;
class HeaderRules;
class LineRules;
}  // namespace zd::module

namespace zd::suite {
class TSpeedButton;
}

namespace zd::module::ui {

class TFrmDiZoduv;

class ClerkTools : public QObject {
    Q_OBJECT
public:
    // dm and headerRules are parts of the form's data module and outlive the tools.
    ClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
               LineRules& lineRules);

    suite::TSpeedButton *spbCopiarHorario, *spbExportarCsv, *spbImportarCsv, *spbExportarExcel,
        *spbImportarExcel, *spbSincronizaciones;

    enum class SheetFile { Csv, Xlsx };
    // The file a command writes (saving) or reads; empty when the clerk cancels. By default
    // the standard file box, filtered to the kind of file.
    std::function<QString(bool saving, SheetFile kind)> chooseFile;

    // Asks whether the whole company's lines go (Sí), the current schedule's (No) or none
    // (Cancelar), then the file; a workbook is made whole or not at all. Tells how many lines
    // went to which file.
    void exportLines(SheetFile kind);
    // The file (at most 64 MiB), then the outcome: saved count or the refusals.
    void importLines(SheetFile kind);

private:
    TFrmDiZoduv& form_;
    DataModuleCore& dm_;
    HeaderRules& headerRules_;  // the synchronisation history's retries
    LineRules& lineRules_;      // the batches: copy and import
};

// Builds the row into the form's lines page; its controls are children of the page and the
// tools object a child of the form.
ClerkTools& attachClerkTools(TFrmDiZoduv& form, DataModuleCore& dm, HeaderRules& headerRules,
                             LineRules& lineRules);

}  // namespace zd::module::ui
