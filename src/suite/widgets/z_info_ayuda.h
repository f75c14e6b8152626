#pragma once
// TZInfoAyuda, the suite's field help. Labels are given the path of a suite program
// (AsignarEventosMouseDown) and the keys the program would receive
// (CrearLlavesInformacion). A mouse press on such a label shows, as information, the
// program path and each key with its value read from the current record of DataSource:
//
//   Programa: <path>
//   <key name> = <value>        (one line per key/field pair of the label)
//
// A label without a path (the list of paths was shorter) does nothing. The component
// keeps what it was given so that it can be read back. Labels are not owned; a label that
// is destroyed is forgotten.
#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

class QLabel;

namespace zd::db {
class DataSource;
}

namespace zd::suite {

class TZInfoAyuda : public QObject {
    Q_OBJECT
public:
    explicit TZInfoAyuda(QObject* parent = nullptr);

    db::DataSource* DataSource = nullptr;  // the record whose keys are shown; not owned

    // Label i gets path i; labels beyond the paths get none. Replaces earlier assignments.
    void AsignarEventosMouseDown(const std::vector<QLabel*>& labels,
                                 const std::vector<std::string>& paths);
    // The key names and field names, each separated by ";", that the label's program
    // receives. Replaces the label's earlier keys.
    void CrearLlavesInformacion(const std::string& keyNames, const std::string& fieldNames,
                                QLabel* label);

    std::string pathOf(const QLabel* label) const;  // "" when the label has none
    struct Keys {
        std::string keyNames, fieldNames;
    };
    Keys keysOf(const QLabel* label) const;
    // The information a press on the label shows now; "" when the label has no path.
    std::string informationFor(const QLabel* label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QLabel> label;
        std::string path;
        bool hasPath = false;
        Keys keys;
    };
    Entry* entryOf(const QLabel* label);
    const Entry* entryOf(const QLabel* label) const;
    Entry& entryFor(QLabel* label);

    std::vector<Entry> entries_;
};

}  // namespace zd::suite
