#pragma once
// TZPField, the suite's lookup button. It carries the settings of one search-and-capture
// run; the module fills them (SQL in AssignSQL or in its click handler) and runs its own
// dialog from OnClick. The button itself opens nothing.
//
// - Tag 0: the dialog lists every row at once; any other value: it asks for criteria first.
// - Valores receives the values of the accepted row; LookUpValue the value of LookUpField.
// - Click() (also from code, e.g. a grid's ellipsis button) runs OnClick with the button as
//   sender, whether or not the button is enabled or visible. RunAssignSQL() runs the
//   AssignSQL handler with the button as sender.
#include <functional>
#include <string>

#include "platform/core/string_list.h"
#include "suite/widgets/speed_button.h"

namespace zd::db {
class DataSet;
}

namespace zd::suite {

class SDCOMConnection;

class TZPField : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZPField(QWidget* parent = nullptr);

    StringList SQL;
    StringList Variables;
    StringList Destino;
    std::string Titulo;
    StringList Titulos;
    db::DataSet* DataSet = nullptr;  // the dataset that receives the values; not owned
    std::string DataBaseName;
    int Tag = 0;
    SDCOMConnection* Conexion = nullptr;  // connection of the dialog's query; not owned
    StringList Valores;
    std::string LookUpField;
    std::string LookUpValue;

    std::function<void(TZPField& sender)> AssignSQL;
    void RunAssignSQL();
};

}  // namespace zd::suite
