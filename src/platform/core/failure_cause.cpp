#include "platform/core/failure_cause.h"

namespace zd {

std::string causeMessage(FailureCause cause) {
    // There is no default label, so a compiler can point out a cause added to the enumeration
    // without a sentence.
    switch (cause) {
        case FailureCause::Busy:
            return "la base de datos está ocupada por otro usuario; intente de nuevo en unos "
                   "momentos";
        case FailureCause::ReadOnly:
            return "la base de datos es de solo lectura; no se pueden guardar cambios";
        case FailureCause::SchemaMismatch:
            return "la base de datos no corresponde a esta versión del módulo";
        case FailureCause::DiskFull:
            return "el disco está lleno; libere espacio e intente de nuevo";
        case FailureCause::Corrupt:
            return "el archivo no es una base de datos válida o está dañado; avise al "
                   "administrador";
        case FailureCause::DiskError:
            return "no se pudo leer o escribir la base de datos en el disco; intente de nuevo "
                   "o avise al administrador";
        case FailureCause::Duplicate:
            return "ya existe un registro con la misma llave";
        case FailureCause::OutOfMemory:
            return "memoria insuficiente";
        case FailureCause::Unreachable:
            return "no se pudo conectar con el servidor; verifique la dirección y la red";
        case FailureCause::Timeout:
            return "el servidor no respondió a tiempo; intente de nuevo";
        case FailureCause::CertificateRefused:
            return "el certificado del servidor no fue aceptado; la conexión no es segura";
        case FailureCause::AnswerTooLarge:
            return "la respuesta del servidor es demasiado grande";
        // Refused shares the general sentence after the switch, which also answers a value outside
        // the enumeration; the function thus returns a text for every input.
        case FailureCause::Refused:
            break;
    }
    return "la base de datos no pudo realizar la operación";
}

std::string readOnlyRefusal() {
    // Unlike the causes above, this is a complete sentence with capital and period, to be shown
    // without a prefix.
    return "La base de datos está abierta solo para consulta (el archivo o su carpeta no admiten "
           "escritura): no se pueden guardar cambios.";
}

}  // namespace zd
