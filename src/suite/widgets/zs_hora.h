#pragma once
// TZsHora, the suite's hour button: it names a field (DatField) of a data source; the
// module runs its own time dialog from OnClick, reading them through LeerCampo and
// GetDataSource. Click() (also from code, enabled or not) runs OnClick with the button as
// sender.
#include <string>

#include "suite/widgets/speed_button.h"

namespace zd::db {
class DataSource;
}

namespace zd::suite {

class TZsHora : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZsHora(QWidget* parent = nullptr);

    std::string DatField;
    db::DataSource* DataSource = nullptr;  // not owned

    const std::string& LeerCampo() const { return DatField; }
    db::DataSource* GetDataSource() const { return DataSource; }
};

}  // namespace zd::suite
