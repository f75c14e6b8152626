/*
 * Composes Spanish messages from fixed text and the names passed in, and hands back an Error
 * without throwing it. The functions keep no state and do not look at the dataset, so they can be
 * called whether it is open, closed or halfway through an operation. Names go through one quoting
 * helper; emptyDataSet takes none. A caller decides whether a field appears by its name or its
 * display label, simply by what it passes.
 */
#include "platform/db/dataset_errors.h"

namespace zd::db::errors {

namespace {
// Turns TOTAL into 'TOTAL'; quotes inside the name are left as they are.
std::string quoted(const std::string& s) {
    return "'" + s + "'";
}
}  // namespace

Error notOpen(const std::string& dataSet) {
    return Error("El conjunto de datos " + quoted(dataSet) + " no está abierto");
}

// assignField also raises this when an OnValidate handler ended the edit, and when a data field is
// assigned in Calc state.
Error notEditing(const std::string& dataSet) {
    return Error("El conjunto de datos " + quoted(dataSet) +
                 " no está en modo de edición o inserción");
}

Error readOnlyDataSet(const std::string& dataSet) {
    return Error("El conjunto de datos " + quoted(dataSet) + " es de solo lectura");
}

Error emptyDataSet() {
    return Error("No se puede realizar esta operación en un conjunto de datos vacío");
}

Error fieldNotFound(const std::string& field) {
    return Error("Campo " + quoted(field) + " no encontrado");
}

// Covers both read-only fields and computed ones assigned outside Calc state.
Error fieldReadOnly(const std::string& label) {
    return Error("El campo " + quoted(label) + " no se puede modificar");
}

// Raised inside post's try block, so OnPostError sees it before any server call is made.
Error fieldRequired(const std::string& label) {
    return Error("El campo " + quoted(label) + " debe tener un valor");
}

// Both parameters are strings, so swapped arguments compile: the field comes first, here and in
// columnMissing, whose text names the dataset first.
Error fieldExists(const std::string& field, const std::string& dataSet) {
    return Error("El campo " + quoted(field) + " ya existe en el conjunto de datos " +
                 quoted(dataSet));
}

Error fieldsWhileOpen(const std::string& dataSet) {
    return Error("No se pueden agregar campos al conjunto de datos " + quoted(dataSet) +
                 " mientras está abierto");
}

Error notDataField(const std::string& field) {
    return Error("El campo " + quoted(field) + " no es un campo de datos");
}

Error notCalculatedField(const std::string& field) {
    return Error("El campo " + quoted(field) + " no es un campo calculado");
}

Error columnMissing(const std::string& field, const std::string& dataSet) {
    return Error("La consulta del conjunto de datos " + quoted(dataSet) +
                 " no devuelve la columna " + quoted(field));
}

Error valueCount(const std::string& fields) {
    return Error("El número de valores no corresponde a los campos " + quoted(fields));
}

Error recordOutOfRange(int recNo, const std::string& dataSet) {
    return Error("El registro " + std::to_string(recNo) + " no existe en el conjunto de datos " +
                 quoted(dataSet));
}

Error invalidBookmark(const std::string& dataSet) {
    return Error("El marcador del conjunto de datos " + quoted(dataSet) + " no es válido");
}

Error bookmarkGone(const std::string& dataSet) {
    return Error("El registro marcado ya no existe en el conjunto de datos " + quoted(dataSet));
}

Error cannotUpdate(const std::string& dataSet) {
    return Error("El conjunto de datos " + quoted(dataSet) +
                 " no se puede actualizar: su consulta no es de una sola tabla");
}

Error noConnection(const std::string& dataSet) {
    return Error("El conjunto de datos " + quoted(dataSet) +
                 " no tiene conexión con el servidor de aplicaciones");
}

Error notApplied(const std::string& dataSet) {
    return Error("El servidor no aplicó el cambio del conjunto de datos " + quoted(dataSet));
}

}  // namespace zd::db::errors
