// TFrmDiZoduv: finding schedules by teacher (teacher_search.h): the teacher's names as
// linked fields of the header's query-by-example (offered first in its dialog, before the
// header's own fields, whose audit columns come last), and the tool panel's search box.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/teacher_search.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "platform/widgets/control_names.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/qbe_button.h"

namespace zd::module::ui {
namespace {

// The headers whose teacher of the same company matches; "{}" is the comparison.
constexpr const char* kTeacherCondition =
    "COD_EMPL IN (SELECT COD_EMPL FROM BI_EMPLE WHERE COD_EMPR = NM_DHODO.COD_EMPR AND {})";

}  // namespace

// Finds schedules by teacher, turning the text of the search box into a query-by-example criterion
// on the linked field DOCENTE. EdtBuscarDocenteReturn applies that criterion through DBQbe1, and
// filterChanged goes the other way, bringing the box into line with the criteria last applied.
// Because the joined name is among the expressions of DOCENTE, a text such as "Ana Ruiz" can match
// although neither name column holds it whole.
void addTeacherSearchFields(suite::TZSDBQbe& qbe) {
    qbe.addLinkedField({"DtfNmbDocente", "Nombres", kTeacherCondition, {"NOM_EMPL"}});
    qbe.addLinkedField({"DtfApeDocente", "Apellidos", kTeacherCondition, {"APE_EMPL"}});
    qbe.addLinkedField({"DOCENTE",
                        "Docente (nombre o identificación)",
                        kTeacherCondition,
                        {"NOM_EMPL", "APE_EMPL", "TRIM(NOM_EMPL) || ' ' || TRIM(APE_EMPL)",
                         "CAST(CAST(COD_EMPL AS BIGINT) AS TEXT)"}});
}

// Both the search and filterChanged take the field and operator from here, so the box recognises
// its own searches even if these are changed.
suite::TZSDBQbe::Criterion teacherContaining(const std::string& text) {
    return {"DOCENTE", "CONTIENE", text};
}

void TFrmDiZoduv::buildTeacherSearch() {
    addTeacherSearchFields(*DBQbe1);
    DBQbe1->leadingFields = {"COD_EMPL", "NRO_CONT", "COD_CARG", "COD_TNOM", "COD_CCOS",
                             "COD_CADO", "FEC_REIN", "FEC_VENC", "IND_ACTI"};
    DBQbe1->trailingFields = {"ACT_USUA", "ACT_HORA", "ACT_ESTA", "COD_EMPR"};

    LblBuscarDocente = new QLabel(QStringLiteral("&Buscar:"), PnlHerramientas);
    EdtBuscarDocente = new QLineEdit(PnlHerramientas);
    EdtBuscarDocente->setPlaceholderText(QStringLiteral("Docente: nombre o identificación"));
    EdtBuscarDocente->setToolTip(QStringLiteral(
        "Muestra los horarios del docente cuyo nombre, apellido o identificación contiene el "
        "texto (Ctrl+F; Intro busca, vacío muestra todos)"));
    EdtBuscarDocente->setAccessibleName(QStringLiteral("Buscar docente"));
    EdtBuscarDocente->setClearButtonEnabled(true);
    // Room for a name where the window has it; a narrow window keeps a short box.
    EdtBuscarDocente->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 6);
    EdtBuscarDocente->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    LblBuscarDocente->setBuddy(EdtBuscarDocente);
    ZD_NAME_CONTROL(LblBuscarDocente);
    ZD_NAME_CONTROL(EdtBuscarDocente);
    if (auto* tools = qobject_cast<QHBoxLayout*>(PnlHerramientas->layout())) {
        // Label and box go in just before LblEmpresa: if it stood at 3, they take 3 and 4 and it
        // moves to 5.
        const int at = tools->indexOf(LblEmpresa);
        tools->insertWidget(at, LblBuscarDocente);
        tools->insertWidget(at + 1, EdtBuscarDocente, 1);
    }
    // Errors are shown inside the slot, since Qt does not support exceptions leaving one.
    connect(EdtBuscarDocente, &QLineEdit::returnPressed, this,
            [this] { suite::runShowingErrors([this] { EdtBuscarDocenteReturn(); }); });
    // The box's clear button shows every schedule again.
    connect(EdtBuscarDocente, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Also runs when the text is deleted by hand. With no criteria in force there is nothing
        // to undo, so no query is made.
        if (text.isEmpty() && !DBQbe1->lastCriteria().empty())
            suite::runShowingErrors([this] { EdtBuscarDocenteReturn(); });
    });
    auto* find = new QAction(this);
    find->setObjectName(QStringLiteral("actBuscarDocente"));
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WindowShortcut);
    connect(find, &QAction::triggered, this, [this] {
        EdtBuscarDocente->setFocus(Qt::ShortcutFocusReason);
        EdtBuscarDocente->selectAll();
    });
    addAction(find);
}

// Shows the text only when the filter is a single criterion that the box itself could have made.
// Any other filter, such as one with two criteria, leaves the box empty.
void TFrmDiZoduv::filterChanged() {
    const std::vector<suite::TZSDBQbe::Criterion>& criteria = DBQbe1->lastCriteria();
    const suite::TZSDBQbe::Criterion own = teacherContaining("");
    const bool ownSearch =
        criteria.size() == 1 && criteria[0].field == own.field && criteria[0].op == own.op;
    const QString shown = ownSearch ? QString::fromStdString(criteria[0].value) : QString();
    // The trimmed comparison leaves the text and cursor alone when the user typed only extra
    // spaces around the same search.
    if (EdtBuscarDocente->text().trimmed() == shown) return;
    // Unblocked, emptying the box for a filter set in the dialog would emit textChanged, find
    // criteria in force and apply an empty search, removing that very filter.
    const QSignalBlocker quiet(EdtBuscarDocente);  // showing it is no new search
    EdtBuscarDocente->setText(shown);
}

void TFrmDiZoduv::EdtBuscarDocenteReturn() {
    const std::string text = trim(EdtBuscarDocente->text().toStdString());
    // An empty list of criteria lifts the filter, so Enter on a blank box shows all schedules.
    if (text.empty())
        DBQbe1->apply({});
    else
        DBQbe1->apply({teacherContaining(text)});
    const db::DataSet* header = dtsFrm.dataSet();
    // With results, the view already showing is kept and takes the focus; with none, this step is
    // skipped and the user can go on typing.
    if (header && header->active() && !header->isEmpty()) showViewFocused(recordViewVisible());
}

}  // namespace zd::module::ui
