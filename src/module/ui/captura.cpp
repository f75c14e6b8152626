#include "module/ui/captura.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/tarsel_dbgrid.h"
#include "suite/z_navegador.h"

namespace zd::module::ui {

TCaptura* Captura = nullptr;

TCaptura::TCaptura(QWidget* parent)
    : QDialog(parent),
      DBGrid1(new suite::TTarselDBgrid(this)),
      ZNavegador1(new suite::TZNavegador(this)),
      BitBtnAceptar(new QPushButton(QStringLiteral("Aceptar"), this)),
      BitBtn2(new QPushButton(QStringLiteral("Cancelar"), this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(721, 409);
    CdsTmp.providerName = "DtsPTemporal";
    CdsTmp.company = 0;
    CdsTmp.auditFields = false;

    DBGrid1->setDataSource(&Datos1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMinimumSize(546, 327);
    ZNavegador1->setDataSource(&Datos1);
    using B = widgets::Navigator::Button;
    ZNavegador1->setVisibleButtons({B::First, B::Prior, B::Next, B::Last});
    BitBtnAceptar->setDefault(true);
    connect(BitBtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects too
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    Datos1.onDataChange = [this](db::DataSource&, db::Field*) { Datos1DataChange(); };

    auto* left = new QVBoxLayout();
    left->addWidget(DBGrid1, 1);
    left->addWidget(ZNavegador1, 0, Qt::AlignLeft);
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(BitBtnAceptar);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    Datos1DataChange();
}

TCaptura::~TCaptura() {
    // The grid and the navigator bind to Datos1, which goes before QDialog's own cleanup.
    Datos1.onDataChange = nullptr;
    delete DBGrid1;
    delete ZNavegador1;
}

void TCaptura::Datos1DataChange() {
    BitBtnAceptar->setEnabled(CdsTmp.active() && !CdsTmp.isEmpty());
}

void TCaptura::DBGrid1DblClick() {
    if (CdsTmp.active() && !CdsTmp.isEmpty()) accept();
}

std::optional<std::vector<Value>> TCaptura::EjecutarConsulta(server::Connection& connection,
                                                             const StringList& query,
                                                             const std::string& caption) {
    // The connection is only lent for the run, whatever way it ends.
    struct RunScope {
        db::ClientDataSet& dataSet;
        ~RunScope() {
            dataSet.close();
            dataSet.remoteServer = nullptr;
        }
    } scope{CdsTmp};
    CdsTmp.close();
    CdsTmp.remoteServer = &connection;
    CdsTmp.setCommandText(query.text());
    setWindowTitle(QString::fromStdString(caption));
    CdsTmp.open();
    Datos1DataChange();
    std::optional<std::vector<Value>> chosen;
    if (exec() == QDialog::Accepted && !CdsTmp.isEmpty()) {
        chosen.emplace();
        for (int i = 0; i < CdsTmp.fieldCount(); ++i) chosen->push_back(CdsTmp.field(i).value());
    }
    return chosen;
}

}  // namespace zd::module::ui
