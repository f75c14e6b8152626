/*
 * Stores a grid's column order and widths as two parallel string lists under a settings group made
 * of grid, user and column set. The constructor builds that group name once; an empty one turns
 * load(), save() and forget() into no-ops. load() accepts a stored layout whole or not at all, so
 * a caller gets either a complete arrangement of its columns or nothing.
 */
#include "platform/widgets/grid_column_settings.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace zd::widgets {
namespace {

constexpr int kWidestColumn = 10000;  // pixels; wider is not a width a user set

// The user's settings file of the program's grids.
constexpr const char* kOrganization = "horario-docentes";
constexpr const char* kFile = "columnas";

// A user code or a grid name comes from outside: encoded, it can neither open another
// group ('/') nor break the file's syntax.
QString keyPart(const QString& text) {
    // For example, "a/b" becomes "a%2Fb" and stays one level of the group path.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The order of the fields counts: the same fields in another order give another digest, and so
// another stored layout.
QString columnsDigest(const std::vector<std::string>& fields) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const std::string& field : fields) {
        hash.addData(QByteArray::fromStdString(field));
        // The separator keeps {"ab", "c"} and {"a", "bc"} from hashing the same bytes.
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex().left(12));
}

}  // namespace

GridColumnSettings::GridColumnSettings(const QString& gridName, const std::string& user,
                                       const std::vector<std::string>& fields)
    : fields_(fields) {
    // Leaves group_ empty, which is what remembers() tests.
    if (gridName.isEmpty() || user.empty() || fields.empty()) return;
    group_ = keyPart(gridName) + QLatin1Char('/') + keyPart(QString::fromStdString(user)) +
             QLatin1Char('/') + columnsDigest(fields);
}

std::optional<ColumnLayout> GridColumnSettings::load() const {
    if (!remembers()) return std::nullopt;
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kFile));
    settings.beginGroup(group_);
    const QStringList fields = settings.value(QStringLiteral("orden")).toStringList();
    const QStringList widths = settings.value(QStringLiteral("anchos")).toStringList();
    // Also covers a group with nothing stored: both lists are then empty, while fields_ has at
    // least one entry.
    if (fields.size() != static_cast<qsizetype>(fields_.size()) || widths.size() != fields.size())
        return std::nullopt;
    ColumnLayout layout;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        bool number = false;
        const int width = widths[i].toInt(&number);
        const std::string field = fields[i].toStdString();
        const bool shown = std::find(fields_.begin(), fields_.end(), field) != fields_.end();
        const bool repeated =
            std::find(layout.fields.begin(), layout.fields.end(), field) != layout.fields.end();
        // With the counts already equal, known fields and no repeats mean that each column occurs
        // exactly once. For columns A, B, C a stored A, A, C has the right count but fails at the
        // second A. Widths 1 to 10000 pass.
        if (!number || width < 1 || width > kWidestColumn || !shown || repeated)
            return std::nullopt;
        layout.fields.push_back(field);
        layout.widths.push_back(width);
    }
    return layout;
}

void GridColumnSettings::save(const ColumnLayout& layout) const {
    if (!remembers()) return;
    QStringList fields;
    QStringList widths;
    // Stops at the shorter list, so every stored field has a width.
    for (std::size_t i = 0; i < layout.fields.size() && i < layout.widths.size(); ++i) {
        fields << QString::fromStdString(layout.fields[i]);
        widths << QString::number(layout.widths[i]);
    }
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kFile));
    settings.beginGroup(group_);
    settings.setValue(QStringLiteral("orden"), fields);
    settings.setValue(QStringLiteral("anchos"), widths);
}

void GridColumnSettings::forget() const {
    if (!remembers()) return;
    QSettings settings(QString::fromLatin1(kOrganization), QString::fromLatin1(kFile));
    // Removes the whole group, both lists included; other users and other column sets of the grid
    // keep theirs.
    settings.remove(group_);
}

}  // namespace zd::widgets
