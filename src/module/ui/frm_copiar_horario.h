#pragma once
// `FrmCopiarHorario`: "Copiar horario" of the current header. The clerk picks the target
// contract among the teacher's headers and enters the new academic period, cycle and date
// range; "Aceptar" copies every line or none. A refused copy shows what was refused
// (FrmRechazos) and keeps the form open with everything entered; a saved one is told and
// closes the form.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace zd::module {
class LineRules;
struct CopyTarget;
}  // namespace zd::module

namespace zd::module::ui {

class TFrmCopiarHorario : public QDialog {
    Q_OBJECT
public:
    TFrmCopiarHorario(LineRules& dm, QWidget* parent = nullptr);

    QComboBox* CmbNroCont;
    QLineEdit *EdtPerAcad, *EdtNumCicl;
    QDateEdit *DtpFecInic, *DtpFecFina;
    QPushButton *BtnAceptar, *BtnCancelar;

    CopyTarget target() const;
    void BtnAceptarClick();

private:
    LineRules& dm_;
};

}  // namespace zd::module::ui
