#pragma once
// `FrmSincronizaciones`: the synchronisation history. The page "Contrato actual" lists the
// attempts of the current header's contract, the latest first, and "Reintentar" sends the
// contract's stored state again; the page "Fallidos de la empresa" lists every contract of
// the company whose last attempt failed, and "Reintentar todos" sends them again in turn
// with a progress box that can stop between contracts.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zd::module {
class HeaderRules;
}

namespace zd::module::ui {

class TFrmSincronizaciones : public QDialog {
    Q_OBJECT
public:
    // The contract is the header current in dm when the form is made (none on an empty
    // header set: that page stays empty and its retry disabled). dm outlives the form.
    TFrmSincronizaciones(HeaderRules& dm, QWidget* parent = nullptr);

    QTabWidget* PgcSincronizaciones;
    QLabel* LblContrato;
    QTableWidget* GrdContrato;
    QPushButton* BtnReintentar;
    QTableWidget* GrdFallidos;
    QPushButton* BtnReintentarTodos;
    QPushButton* BtnCerrar;

    void refresh();  // both lists read again
    // Sends the contract again and tells its outcome; errors in the error box.
    void BtnReintentarClick();
    void BtnReintentarTodosClick();

private:
    HeaderRules& dm_;
    double teacher_ = 0.0;
    std::string contract_;  // empty: no current contract
};

}  // namespace zd::module::ui
