#pragma once
// TZNotas, the suite's notes button. Its click opens the notes of the current record of
// DataSet, identified by the value of its field Campo (the notes of the form as a whole
// when Campo is empty), under the form's name Forma, titled TituloForma; notes are written
// as the user Usuario. They are kept in the database behind Conexion (notes_store.h), with
// the company current when the button is clicked (application().tag): a clerk sees and
// writes only that company's notes.
// Without a current record (dataset missing, closed or empty, or no field Campo) a plain
// message says so and no dialog opens; when the notes cannot be read (no connection, the
// server out of reach, a database without the notes table) an error box says so and no
// dialog opens.
#include <string>

#include "suite/services/dcom_connection.h"
#include "suite/widgets/speed_button.h"

namespace zd::db {
class DataSet;
}

namespace zd::suite {

class TZNotas : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZNotas(QWidget* parent = nullptr);

    db::DataSet* DataSet = nullptr;       // not owned
    SDCOMConnection* Conexion = nullptr;  // the connection whose database keeps the notes
    std::string Campo;
    std::string TituloForma;
    std::string Forma;
    std::string Usuario;

    // The key of the notes a click shows now; throws zd::Error when there is no record.
    std::string notesKey() const;

protected:
    void clickBehaviour() override;
};

}  // namespace zd::suite
