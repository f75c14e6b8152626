#pragma once
// TZsFecha, the suite's date button for the field DatField of DataSource's dataset. Its own
// click (also Click() from code, enabled or not) does nothing while the dataset is closed
// or has no such field; otherwise it opens the date dialog on the field's date (today when
// the field is null) and, on "Aceptar", puts the dataset into edit (insert when it is
// empty) unless it is already editing, and writes the date: a date-time field gets the day
// (time 00:00:00), any other field the date as text in the short date format. A value the
// field refuses is shown in the suite's error box; the dataset stays in its editing state.
// OnClick, when set, runs after a date was written.
#include <string>

#include "suite/widgets/speed_button.h"

namespace zd::db {
class DataSource;
}

namespace zd::suite {

class TZsFecha : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZsFecha(QWidget* parent = nullptr);

    std::string DatField;
    db::DataSource* DataSource = nullptr;  // not owned

protected:
    void clickBehaviour() override;
};

}  // namespace zd::suite
