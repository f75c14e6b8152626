// TfrmFormaMaestro: operations.
#include "suite/widgets/forma_maestro.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "suite/services/dialogs.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/qbe_button.h"

namespace zd::suite {

// Nothing here contacts the server: the datasets get their connection in FormCreate, which has to
// run before they are opened. The handlers are in place before buildLayout creates the labels they
// write to.
TfrmFormaMaestro::TfrmFormaMaestro(QWidget* parent) : QWidget(parent) {
    DCOMCnction.ServerGUID = "{A0DC9B96-E1E2-4983-8918-FA19F2B60E0F}";
    DCOMCnction.ServerName = "ZDiZoduv.ZDiZoduvDmr";
    CdsGnEmpre.providerName = "DtsPGnEmpreLista";
    CdsGnEmpre.setCommandText(
        "SELECT COD_EMPR, NOM_EMPR, NIT_EMPR, BMP_REPO FROM GN_EMPRE ORDER BY COD_EMPR");
    QryGeneral.providerName = "DtsPGeneral";
    qryError.providerName = "DtsPError";
    QryGnUempr.providerName = "DtsPGnUempr";
    // The handlers call virtual methods, so a derived form's override runs for events after
    // construction, while the base version runs for those during it.
    dtsFrm.onDataChange = [this](db::DataSource&, db::Field* field) {
        runShowingErrors([&] { dtsFrmDataChange(field); });
    };
    dtsFrm.onStateChange = [this](db::DataSource&) {
        runShowingErrors([&] { dtsFrmStateChange(); });
    };
    buildLayout();
}

// The order matters: the datasets need the connected server, the selector and the company check
// need CdsGnEmpre open, and the header opens last, for the tag already set. A throw keeps the
// steps done so far; an unknown company leaves the selector filled with nothing selected.
void TfrmFormaMaestro::FormCreate() {
    // The session password is the database login on a server backend; it is wiped once used.
    if (!DCOMCnction.connected())
        DCOMCnction.connect(gStProtocolo, gStAliasCnx, gStParUsu, &gStParPas);
    server::Connection& server = DCOMCnction.server();
    for (db::ClientDataSet* ds : {&CdsGnEmpre, &QryGeneral, &qryError, &QryGnUempr})
        ds->remoteServer = &server;
    // Closing first makes a repeated call read the companies again.
    CdsGnEmpre.close();
    CdsGnEmpre.open();
    fillCompanySelector();

    // One message for every company that cannot be opened, a code that is no number alike.
    const std::optional<std::int64_t> code = tryTextToInt(trim(gStParEmp));
    // Filling the selector ran the cursor to the end, and locate brings it back to the company's
    // row. A gStParEmp of " 7 " is looked up as 7; "abc" gives no code, so the message shows the
    // trimmed text instead.
    if (!code || !CdsGnEmpre.locate("COD_EMPR", {Value(*code)}))
        throw Error("La Empresa [" + (code ? std::to_string(*code) : trim(gStParEmp)) +
                    "] ... No Existe.");
    application().tag = static_cast<int>(*code);
    selectCompanyInSelector(application().tag);
    openHeader(application().tag);
}

void TfrmFormaMaestro::cmbEmpresaChange() {
    const std::optional<std::int64_t> chosen = tryTextToInt(cmbEmpresa->codigoActual());
    // Picking the current company again, or an entry whose code is no number, costs no query and
    // leaves the header as it is.
    if (!chosen || *chosen == application().tag) return;
    // openHeader closes the dataset, so a pending edit has to be settled before the company
    // changes.
    if (db::DataSet* header = dtsFrm.dataSet(); header && header->active()) {
        try {
            header->checkBrowseMode();
        } catch (...) {
            selectCompanyInSelector(application().tag);
            throw;
        }
    }
    application().tag = static_cast<int>(*chosen);
    openHeader(application().tag);
}

void TfrmFormaMaestro::dtsFrmDataChange(db::Field* /*field*/) {
    showRecordCounter();
}

void TfrmFormaMaestro::showRecordCounter(bool mayCount) {
    const db::DataSet* ds = dtsFrm.dataSet();
    if (!mayCount && ds && ds->active() && !ds->recordCountKnown()) {
        // The total needs the server's count: asked once the event loop runs, so the first
        // screen does not wait for it; meanwhile the position shows without it.
        LblRegistro->setText(recordText(*ds, QStringLiteral("…")));
        // Several data changes before the event loop runs share one queued update. The flag is
        // cleared before the second call so that a later change can queue another.
        if (!recordCountPending_) {
            recordCountPending_ = true;
            // With the form as context object, Qt drops the call if the form is destroyed first.
            // The second pass fetches the dataset again, so one closed meanwhile just empties the
            // label.
            QTimer::singleShot(0, this, [this] {
                recordCountPending_ = false;
                showRecordCounter(true);
            });
        }
        return;
    }
    LblRegistro->setText(ds && ds->active() ? recordText(*ds, {}) : QString());
}

// "Registro n de m" for the current record; `total` replaces m when given.
QString TfrmFormaMaestro::recordText(const db::DataSet& ds, const QString& total) {
    const bool inserting = ds.state() == db::DataSetState::Insert;
    // recordCount() is evaluated only when no total is given, which keeps the placeholder path
    // from asking the server. The row being inserted is added to the count: with 10 records it
    // reads "Registro nuevo de 11", while browsing the third reads "Registro 3 de 10".
    const QString count =
        total.isEmpty() ? QString::number(ds.recordCount() + (inserting ? 1 : 0)) : total;
    if (inserting) return QStringLiteral("Registro nuevo de %1").arg(count);
    return QStringLiteral("Registro %1 de %2").arg(ds.recNo()).arg(count);
}

void TfrmFormaMaestro::dtsFrmStateChange() {
    const db::DataSet* ds = dtsFrm.dataSet();
    // This text stays for a missing dataset and for every state other than the three below.
    QString text = QStringLiteral("Inactivo");
    if (ds) {
        switch (ds->state()) {
            case db::DataSetState::Browse:
                text = QStringLiteral("Consultando");
                break;
            case db::DataSetState::Edit:
                text = QStringLiteral("Modificando");
                break;
            case db::DataSetState::Insert:
                text = QStringLiteral("Insertando");
                break;
            default:
                break;
        }
    }
    LblEstado->setText(text);
    // The counter depends on the state as well, through the insert wording and the empty text of a
    // closed dataset. The call is virtual, so overrides must accept a null field.
    dtsFrmDataChange(nullptr);
}

void TfrmFormaMaestro::CambiarAltura(int height) {
    resize(width(), std::max(0, height));
}

void TfrmFormaMaestro::CambiarTamano(int width, int height) {
    resize(std::max(0, width), std::max(0, height));
}

void TfrmFormaMaestro::TwAsignarRptPreview(std::vector<std::any> components) {
    previewComponents_ = std::move(components);
}

void TfrmFormaMaestro::setRecordViewVisible(bool recordView) {
    // Page 0 is the grid and page 1 the record view, by the order in which buildLayout adds them.
    views_->setCurrentIndex(recordView ? 1 : 0);
}

bool TfrmFormaMaestro::recordViewVisible() const {
    return views_->currentIndex() == 1;
}

// The base text of the header is kept from the first opening, so that every company gets
// its own condition instead of one appended to the last. Afterwards the component's base is
// the restricted text, so that criteria the user enters keep the company restriction.
void TfrmFormaMaestro::openHeader(int company) {
    db::ClientDataSet& ds = headerDataSet();
    if (DBQbe1->dataSet() != &ds) DBQbe1->SetDataset(&ds);
    if (!ds.remoteServer) ds.remoteServer = &DCOMCnction.server();
    // The base is kept per dataset address: binding another dataset captures its text and tag at
    // the next opening, while a new command text on the same dataset is overwritten by the kept
    // one.
    if (baseOf_ != &ds) {
        baseOf_ = &ds;
        headerBaseSql_ = ds.commandText();
        headerBaseTag_ = DBQbe1->Tag;
    }
    ds.close();
    ds.setCommandText(headerBaseSql_);
    DBQbe1->Tag = headerBaseTag_;
    DBQbe1->Inicializar(true);
    // For company 5 a base tag of 1 gives " AND COD_EMPR = 5", and any other tag gives " WHERE
    // COD_EMPR = 5". The host's text follows after a space exactly as it stands, so it must bring
    // its own AND or OR.
    std::string condition =
        (headerBaseTag_ == 1 ? " AND COD_EMPR = " : " WHERE COD_EMPR = ") + std::to_string(company);
    if (!trim(gStParHpv).empty()) condition += " " + gStParHpv;
    DBQbe1->Zquery(condition);
    DBQbe1->Inicializar(false);
    // The text now has a WHERE, which is what tag 1 stands for above, so later criteria are joined
    // to it. The module's own tag survives in headerBaseTag_ for the next opening.
    DBQbe1->Tag = 1;
}

db::ClientDataSet& TfrmFormaMaestro::headerDataSet() {
    // The cast gives null both for no dataset and for one of another kind, so both end in the same
    // error.
    auto* ds = dynamic_cast<db::ClientDataSet*>(dtsFrm.dataSet());
    if (!ds) throw Error("La forma no tiene un conjunto de datos de encabezado (dtsFrm).");
    return *ds;
}

// Items and Codigos are filled in step, because a position in one is used as the position in the
// other.
void TfrmFormaMaestro::fillCompanySelector() {
    cmbEmpresa->blockSignals(true);
    cmbEmpresa->clear();
    cmbEmpresa->Codigos.clear();
    for (CdsGnEmpre.first(); !CdsGnEmpre.eof(); CdsGnEmpre.next()) {
        const std::string code = trim(CdsGnEmpre.fieldByName("COD_EMPR").asString());
        const std::string name = trimRight(CdsGnEmpre.fieldByName("NOM_EMPR").asString());
        cmbEmpresa->addItem(QString::fromStdString(code + " - " + name));
        cmbEmpresa->Codigos.add(code);
    }
    // Qt makes the first item added to an empty combo box current, so the selection is cleared
    // before signals resume.
    cmbEmpresa->setCurrentIndex(-1);
    cmbEmpresa->blockSignals(false);
}

void TfrmFormaMaestro::selectCompanyInSelector(int company) {
    cmbEmpresa->blockSignals(true);
    cmbEmpresa->setCurrentIndex(cmbEmpresa->indexOfCodigo(std::to_string(company)));
    cmbEmpresa->blockSignals(false);
}

}  // namespace zd::suite
