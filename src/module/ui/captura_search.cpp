/*
 * Finds rows in the open query from what the user types. Text reaches edtBusqueda from the
 * keyboard, from the list through the event filter, or from edtValor through the button. Each
 * change is converted to the type of the chosen column and located in CdsTmp, and text that does
 * not convert is undone. The same conversion places the list on the target's current value when a
 * run starts.
 */
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "module/ui/captura.h"
#include "module/ui/captura_columns.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {

namespace {

// Types not named here are searched as text.
Value::Kind kindOfType(DataType type) {
    if (isTextType(type)) return Value::Kind::Text;
    if (isIntegerType(type)) return Value::Kind::Integer;
    if (isFloatType(type)) return Value::Kind::Float;
    if (type == DataType::DateTime) return Value::Kind::DateTime;
    if (type == DataType::Boolean) return Value::Kind::Bool;
    return Value::Kind::Text;
}

}  // namespace

// The caller must pass the name already trimmed and upper-cased, as only the column's side is
// normalised. The first match wins, and the pointer refers to a field owned by the dataset.
const db::Field* columnNamed(const db::DataSet& dataSet, const std::string& upperName) {
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (upperCase(trim(dataSet.field(i).name())) == upperName) return &dataSet.field(i);
    return nullptr;
}

std::optional<Value> searchValue(const db::Field& column, const std::string& text) {
    const Value current = column.value();
    // The kind of the actual value comes before the declared type, so that the search compares
    // like with like. In an integer column "12" becomes the number 12, and "12a" gives none.
    const Value::Kind kind = current.isNull() ? kindOfType(column.dataType()) : current.kind();
    switch (kind) {
        case Value::Kind::Integer:
            if (const auto number = tryTextToInt(text)) return Value(*number);
            return std::nullopt;
        case Value::Kind::Float:
            if (const auto number = tryTextToFloat(text)) return Value(*number);
            return std::nullopt;
        case Value::Kind::DateTime:
            if (const auto date = tryTextToDateTime(text)) return Value(*date);
            return std::nullopt;
        case Value::Kind::Bool:
            // asBool reports unreadable text by throwing, which is turned into the same empty
            // result as the other kinds.
            try {
                return Value(Value(text).asBool());
            } catch (const Error&) {
                return std::nullopt;
            }
        default:
            return Value(text);
    }
}

namespace {

bool movesTheList(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

// A key that writes text: no Ctrl or Alt, something printable.
bool writes(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

// A forwarded key passes this filter again for its new receiver without bouncing back: an arrow
// does not count as writing on the list, and a letter sent to the box goes through
// edtBusquedaKeyPress like one typed there.
bool TCaptura::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edtBusqueda && movesTheList(*key)) {
            QCoreApplication::sendEvent(DBGrid1, key);  // the list moves; the typing stays here
            return true;
        }
        // The filter runs before the box handles the key, so the text saved is the one to return
        // to.
        if (watched == edtBusqueda) edtBusquedaKeyPress();
        if (watched == DBGrid1 && writes(*key)) {
            // The focus moves first so that the following letters go straight to the box. This
            // focus reason does not select its text, so the letter is added to it.
            edtBusqueda->setFocus(Qt::OtherFocusReason);
            QCoreApplication::sendEvent(edtBusqueda, key);  // typed on the list: the search
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCaptura::showMatch(bool matched) {
    const QString sought = edtBusqueda->text();
    if (matched || sought.isEmpty()) {
        LblSinCoincidencia->hide();
        return;
    }
    // Both texts are filled in by one call, so a "%2" typed by the user is shown as typed.
    LblSinCoincidencia->setText(QStringLiteral("Ningún registro empieza por «%1» en %2.")
                                    .arg(sought, CmbCampos->currentText()));
    LblSinCoincidencia->show();
}

void TCaptura::edtBusquedaKeyPress() {
    savedSearch_ = edtBusqueda->text().toStdString();
}

void TCaptura::edtBusquedaChange() {
    const std::string text = edtBusqueda->text().toStdString();
    // Done before the early return, so that emptying the box also removes an old message.
    if (text.empty()) showMatch(true);
    if (restoringSearch_ || text.empty() || !CdsTmp.active()) return;
    const db::Field* column = CdsTmp.findField(CmbCampos->codigoActual());
    if (!column) return;
    const std::optional<Value> wanted = searchValue(*column, text);
    if (!wanted) {
        // Undone quietly: the text before the key comes back.
        restoringSearch_ = true;
        edtBusqueda->setText(QString::fromStdString(savedSearch_));
        restoringSearch_ = false;
        edtValor->clear();
        return;
    }
    db::LocateOptions options;
    // Text matches by its beginning in either case, so "gar" finds "García"; other kinds use the
    // default options.
    if (wanted->kind() == Value::Kind::Text)
        options = {.caseInsensitive = true, .partialKey = true};
    bool found = false;
    suite::runShowingErrors([&] { found = CdsTmp.locate(column->name(), {*wanted}, options); });
    showMatch(found);
}

void TCaptura::SpeedButton1Click() {
    // Saved first, so that a value that does not convert gives back the text the box had before.
    savedSearch_ = edtBusqueda->text().toStdString();
    edtBusqueda->setText(edtValor->text());
}

void TCaptura::CmbCamposClick() {
    edtBusqueda->clear();
    edtValor->clear();
}

// Only the first variable and destination pair is used. A missing field, a null or a value that
// does not convert leaves the list where it is, without a message.
void TCaptura::goToTargetValue() {
    if (!FDataSet || !FDataSet->active() || FVariables.empty() || FDestino.empty()) return;
    const db::Field* target = FDataSet->findField(trim(FDestino[0]));
    const db::Field* column = columnNamed(CdsTmp, upperCase(trim(FVariables[0])));
    if (!target || !column || target->isNull()) return;
    const std::optional<Value> wanted = searchValue(*column, trim(target->asString()));
    if (!wanted) return;
    const bool text = wanted->kind() == Value::Kind::Text;
    // The whole value is tried before the beginning: the code "A1" must not stop at "A10" when a
    // row "A1" exists.
    suite::runShowingErrors([&] {
        // A fixed-width column comes padded: its value then begins with the code.
        if (!CdsTmp.locate(column->name(), {*wanted}, {.caseInsensitive = text}) && text)
            CdsTmp.locate(column->name(), {*wanted}, {.caseInsensitive = true, .partialKey = true});
    });
}

}  // namespace zd::module::ui
