#pragma once
// The suite's code combo boxes: a list of shown items with a parallel list of codes.
//
// - TZsCmbCodigo is not data-aware: Codigos is a list of its own, kept by position beside
//   the items (the owner fills both); codigoActual() is the code of the selected item.
// - TDBCmbCodigoBox is data-aware (widgets::DBComboBox): choosing an item writes its code
//   into the bound field, putting the dataset into edit; Codigos() lists its codes.
//   Messages go to the suite's error box.
#include <QComboBox>
#include <string>

#include "platform/core/string_list.h"
#include "platform/widgets/db_combo_box.h"

namespace zd::suite {

class TZsCmbCodigo : public QComboBox {
    Q_OBJECT
public:
    explicit TZsCmbCodigo(QWidget* parent = nullptr);
    StringList Codigos;
    std::string codigoActual() const;  // "" when nothing or no code is at the selection
    int indexOfCodigo(const std::string& code) const;  // -1 when absent (trailing blanks ignored)
};

class TDBCmbCodigoBox : public widgets::DBComboBox {
    Q_OBJECT
public:
    explicit TDBCmbCodigoBox(QWidget* parent = nullptr);
    const std::vector<std::string>& Codigos() const { return codes(); }
};

}  // namespace zd::suite
