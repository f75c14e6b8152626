#pragma once
// The column widths and order a user gave a grid, kept in the user's settings (QSettings,
// "horario-docentes/columnas"), so the grid opens as he left it.
//
// A layout is kept per grid (its objectName), per user and per set of columns: a list that
// shows other fields, or a grid whose columns changed between versions, starts afresh. What
// is read back is checked (every column once, widths in range); anything else counts as
// nothing saved.
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace zd::widgets {

// The columns in the order the user sees them, each with its width in pixels.
struct ColumnLayout {
    std::vector<std::string> fields;
    std::vector<int> widths;
};

class GridColumnSettings {
public:
    // Remembers nothing when gridName or user is empty.
    GridColumnSettings(const QString& gridName, const std::string& user,
                       const std::vector<std::string>& fields);

    bool remembers() const { return !group_.isEmpty(); }
    std::optional<ColumnLayout> load() const;
    void save(const ColumnLayout& layout) const;
    void forget() const;

private:
    QString group_;
    std::vector<std::string> fields_;
};

}  // namespace zd::widgets
