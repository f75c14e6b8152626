/*
 * Moves CdsTmp to a matching row while the user types. Each change of edtBusqueda is converted to
 * the type of the chosen column and then located; text that does not convert is replaced by the
 * text saved earlier. The value button takes the same path by putting its text into edtBusqueda.
 */
#include <QEvent>
#include <QLineEdit>

#include "module/ui/captura.h"
#include "module/ui/captura_columns.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/cmb_codigo.h"

namespace zd::module::ui {

namespace {

Value::Kind kindOfType(DataType type) {
    if (isTextType(type)) return Value::Kind::Text;
    if (isIntegerType(type)) return Value::Kind::Integer;
    if (isFloatType(type)) return Value::Kind::Float;
    if (type == DataType::DateTime) return Value::Kind::DateTime;
    if (type == DataType::Boolean) return Value::Kind::Bool;
    return Value::Kind::Text;
}

}  // namespace

// Only the column's side is normalised here, so the caller must pass a trimmed, upper-cased name;
// "code" would find nothing.
const db::Field* columnNamed(const db::DataSet& dataSet, const std::string& upperName) {
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        if (upperCase(trim(dataSet.field(i).name())) == upperName) return &dataSet.field(i);
    return nullptr;
}

std::optional<Value> searchValue(const db::Field& column, const std::string& text) {
    const Value current = column.value();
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
            try {
                // asBool throws for text it cannot read, which becomes "no value" like the failed
                // conversions above.
                return Value(Value(text).asBool());
            } catch (const Error&) {
                return std::nullopt;
            }
        default:
            return Value(text);
    }
}

bool TCaptura::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtBusqueda && event->type() == QEvent::KeyPress) edtBusquedaKeyPress();
    // The key is passed on after the text is saved, so the line edit still receives it.
    return QDialog::eventFilter(watched, event);
}

void TCaptura::edtBusquedaKeyPress() {
    savedSearch_ = edtBusqueda->text().toStdString();
}

void TCaptura::edtBusquedaChange() {
    const std::string text = edtBusqueda->text().toStdString();
    if (restoringSearch_ || text.empty() || !CdsTmp.active()) return;
    const db::Field* column = CdsTmp.findField(CmbCampos->codigoActual());
    if (!column) return;
    const std::optional<Value> wanted = searchValue(*column, text);
    if (!wanted) {
        // Undone quietly: the text before the key comes back.
        restoringSearch_ = true;
        // setText calls this handler again at once, and the flag makes that inner call return.
        // With "12" saved and "12x" typed for an integer column, "12" comes back.
        edtBusqueda->setText(QString::fromStdString(savedSearch_));
        restoringSearch_ = false;
        edtValor->clear();
        return;
    }
    db::LocateOptions options;
    // Text matches by its beginning in either case, so "bog" can find "Bogotá"; other kinds keep
    // the default options.
    if (wanted->kind() == Value::Kind::Text)
        options = {.caseInsensitive = true, .partialKey = true};
    suite::runShowingErrors([&] { CdsTmp.locate(column->name(), {*wanted}, options); });
}

void TCaptura::SpeedButton1Click() {
    // No key press in edtBusqueda precedes this change, so the text to fall back on is saved here.
    savedSearch_ = edtBusqueda->text().toStdString();
    edtBusqueda->setText(edtValor->text());
}

void TCaptura::CmbCamposClick() {
    // Clearing leaves the current row alone, because the change handler ignores empty text.
    edtBusqueda->clear();
    edtValor->clear();
}

}  // namespace zd::module::ui
