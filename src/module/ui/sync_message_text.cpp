/*
 * Turns a contract message in XML into one line of Spanish text for display. The reader walks the
 * children of the root element once, keeping each value by element name and noting the names
 * outside the fixed table. The text is then built in the table's order, whatever order the message
 * used, with the noted names after it. Text that does not parse as XML comes back unchanged.
 */
#include "module/ui/sync_message_text.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace zd::module::ui {
namespace {

// The message's elements in the order they are told, with their Spanish names.
const std::vector<std::pair<QString, QString>>& toldElements() {
    static const std::vector<std::pair<QString, QString>> elements = {
        {QStringLiteral("DNI"), QStringLiteral("Docente")},
        {QStringLiteral("CON_CODNUM"), QStringLiteral("Contrato")},
        {QStringLiteral("SAA_CODNUM"), QString()},  // told as "Activo" / "Inactivo"
        {QStringLiteral("CEN_CODNUM"), QStringLiteral("Centro")},
        {QStringLiteral("ACO_CODALF"), QStringLiteral("Área")},
        {QStringLiteral("DEP_CODALF"), QStringLiteral("Departamento")},
        {QStringLiteral("CTG_CODALF"), QStringLiteral("Categoría")},
        {QStringLiteral("DED_CODNUM"), QStringLiteral("Dedicación")},
        {QStringLiteral("DATALTA"), QStringLiteral("Desde")},
        {QStringLiteral("DATBAJA"), QStringLiteral("Hasta")},
    };
    return elements;
}

}  // namespace

QString readableContractMessage(const std::string& message) {
    const QString raw = QString::fromStdString(message);
    QXmlStreamReader xml(raw);
    if (!xml.readNextStartElement()) return raw;
    std::map<QString, QString> values;
    std::vector<QString> others;  // elements not told above, in their order
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        // Reading the text also moves the reader past the element's end tag, so the loop goes on
        // with the next sibling. Nested markup is flattened into its text instead of raising an
        // error. A repeated element keeps its last value but is noted once.
        const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (!values.count(name)) others.push_back(name);
        values[name] = value;
    }
    // The loop ends the same way at the root's end tag and at a syntax error, so only this check
    // keeps a cut message from being told by halves.
    if (xml.hasError()) return raw;

    QStringList told;
    for (const auto& [element, caption] : toldElements()) {
        const auto found = values.find(element);
        if (found == values.end() || found->second.isEmpty()) continue;
        if (element == QStringLiteral("SAA_CODNUM"))
            told << (found->second == QStringLiteral("1") ? QStringLiteral("Activo")
                                                          : QStringLiteral("Inactivo"));
        else
            told << caption + QLatin1Char(' ') + found->second;
    }
    for (const QString& name : others) {
        const bool known = std::any_of(toldElements().begin(), toldElements().end(),
                                       [&](const auto& e) { return e.first == name; });
        // `others` holds every name found, table ones too; these are dropped here so that they are
        // not told twice.
        if (!known && !values[name].isEmpty()) told << name + QLatin1Char(' ') + values[name];
    }
    return told.join(QStringLiteral(" · "));
}

}  // namespace zd::module::ui
