/*
 * Builds the dialog's controls once and connects them to the handlers of TCaptura. The constructor
 * creates the widgets, sets up the dataset and its callbacks, has buildLayout arrange everything,
 * and only then connects the signals and scales the result to the font. Qt's parent and child
 * ownership deletes the widgets, so the member pointers need no delete.
 */
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "module/ui/captura.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/layout_scale.h"
#include "platform/widgets/readable_colors.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {

namespace {

// The returned layout has no parent yet: the caller must add it to another layout, which then owns
// it. The label and the control belong to `parent`.
QVBoxLayout* labelled(const QString& caption, QWidget* control, QWidget* parent) {
    auto* column = new QVBoxLayout();
    column->setSpacing(2);
    auto* label = new QLabel(caption, parent);
    label->setBuddy(control);  // its mnemonic, and a screen reader's name for the control
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

// The version label is handed in rather than made here because FormShow rewrites its text on each
// capture run; the frame becomes its new parent.
QFrame* systemsPanel(QLabel* version, QWidget* parent) {
    auto* sistemas = new QFrame(parent);
    sistemas->setObjectName(QStringLiteral("sistemas"));
    sistemas->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* logo = new QLabel(QStringLiteral("Tarsel"), sistemas);
    logo->setAlignment(Qt::AlignCenter);
    // The size follows the font scale: a factor of 1.5 turns 16 points into 24. The colour is
    // chosen against the window background so that the name can be read on it.
    logo->setStyleSheet(
        QStringLiteral("font: bold %1pt Arial; color: %2;")
            .arg(16 * widgets::layoutScale(parent->font()))
            .arg(widgets::brandColorOn(parent->palette().color(QPalette::Window)).name()));
    auto* rows = new QVBoxLayout(sistemas);
    rows->addWidget(logo);
    rows->addWidget(new QLabel(QStringLiteral("Sistemas de Gestión"), sistemas));
    rows->addWidget(new QLabel(QStringLiteral("Recursos Humanos"), sistemas));
    version->setParent(sistemas);
    rows->addWidget(version);
    return sistemas;
}

}  // namespace

TCaptura::TCaptura(QWidget* parent)
    : QDialog(parent),
      CmbCampos(new suite::TZsCmbCodigo(this)),
      edtBusqueda(new QLineEdit(this)),
      edtValor(new QLineEdit(this)),
      SpeedButton1(new suite::TSpeedButton(this)),
      DBGrid1(new suite::TTarselDBgrid(this)),
      ZNavegador1(new suite::TZNavegador(this)),
      BitBtnAceptar(new QPushButton(QStringLiteral("&Aceptar"), this)),
      BitBtn2(new QPushButton(QStringLiteral("&Cancelar"), this)),
      ZSDBQbe1(new suite::TZSDBQbeButton(this)),
      BitBtn3(new QPushButton(QStringLiteral("A&yuda"), this)),
      LblVersion(new QLabel(this)),
      LblSinCoincidencia(new QLabel(this)) {
    CdsTmp.providerName = "DtsPTemporal";
    CdsTmp.company = 0;
    CdsTmp.auditFields = false;
    // The callbacks keep `this`; CdsTmp and Datos1 are members of the same dialog, so they do not
    // outlive it.
    CdsTmp.afterOpen = [this](db::DataSet&) { CdsTmpAfterOpen(); };
    Datos1.onDataChange = [this](db::DataSource&, db::Field*) { Datos1DataChange(); };
    ZSDBQbe1->PermiteFiltro = false;
    ZSDBQbe1->Refrescar = true;
    ZSDBQbe1->SQLUpperCase = true;
    buildLayout();

    BitBtnAceptar->setDefault(true);
    // "Aceptar" closes with OK also when the step stopped at a message or an error.
    connect(BitBtnAceptar, &QPushButton::clicked, this, [this] {
        // The capture step belongs to EjecutarCaptura runs; in a plain listing the button only
        // closes the dialog, and EjecutarConsulta reads the row afterwards.
        if (capturing_) suite::runShowingErrors([this] { BitBtnAceptarClick(); });
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects too
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // `activated` comes only from a choice by the user. The setCurrentIndex call in FormShow
    // therefore does not run CmbCamposClick.
    connect(CmbCampos, &QComboBox::activated, this, [this] { CmbCamposClick(); });
    // `textChanged` also fires for setText, and SpeedButton1Click relies on that to start its
    // search. It is also why edtBusquedaChange needs restoringSearch_.
    connect(edtBusqueda, &QLineEdit::textChanged, this, [this] { edtBusquedaChange(); });
    // Both controls are watched because keys pass both ways: arrows from the box to the list,
    // letters from the list to the box.
    edtBusqueda->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    SpeedButton1->OnClick = [this](QObject&) { SpeedButton1Click(); };
    setObjectName(QStringLiteral("Captura"));
    ZD_NAME_CONTROL(CmbCampos);
    ZD_NAME_CONTROL(edtBusqueda);
    ZD_NAME_CONTROL(edtValor);
    ZD_NAME_CONTROL(SpeedButton1);
    ZD_NAME_CONTROL(DBGrid1);
    ZD_NAME_CONTROL(ZNavegador1);
    ZD_NAME_CONTROL(BitBtnAceptar);
    ZD_NAME_CONTROL(BitBtn2);
    ZD_NAME_CONTROL(ZSDBQbe1);
    ZD_NAME_CONTROL(BitBtn3);
    ZD_NAME_CONTROL(LblVersion);
    DBGrid1->setAccessibleName(QStringLiteral("Registros de la lista"));
    // No query is open yet, so this leaves "Aceptar" disabled from the start.
    Datos1DataChange();
    // Stays last, when the sizes given in pixels by buildLayout are already in place.
    widgets::scaleToFont(*this);
}

void TCaptura::buildLayout() {
    // With the default window hints turned off and only the title asked for, the title bar offers
    // no close button; the user leaves by the dialog's buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(721, 409);

    CmbCampos->setFixedWidth(190);
    CmbCampos->setMaxVisibleItems(15);
    edtBusqueda->setFixedWidth(356);
    edtValor->setFixedWidth(121);
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setToolTip(QStringLiteral("Buscar el valor"));
    auto* search = new QHBoxLayout();
    // The Alt letters of this dialog are all different (M, I, V, A, C, Q, Y). A new caption needs
    // a free one, since a shared letter no longer leads straight to its control.
    search->addLayout(labelled(QStringLiteral("Ca&mpo"), CmbCampos, this));
    search->addLayout(labelled(QStringLiteral("Busqueda &Incremental"), edtBusqueda, this));
    auto* byValue = new QHBoxLayout();
    byValue->addWidget(edtValor);
    byValue->addWidget(SpeedButton1);
    auto* valueColumn = new QVBoxLayout();
    valueColumn->setSpacing(2);
    // Built by hand because labelled() takes a single widget, while here the box and its button
    // share a row and the label must lead to the box.
    auto* valueLabel = new QLabel(QStringLiteral("Busqueda por &Valor"), this);
    valueLabel->setBuddy(edtValor);
    valueColumn->addWidget(valueLabel);
    valueColumn->addLayout(byValue);
    search->addLayout(valueColumn);
    search->addStretch(1);

    DBGrid1->setDataSource(&Datos1);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMinimumSize(546, 327);
    DBGrid1->setAlternatingRowColors(true);
    // Rows white and in the tooltip colour on a light desktop; a dark one keeps its own rows,
    // whose text reads on them.
    QPalette rows = DBGrid1->palette();
    if (widgets::isLight(rows.color(QPalette::Base))) {
        rows.setColor(QPalette::Base, Qt::white);
        rows.setColor(QPalette::AlternateBase, rows.color(QPalette::ToolTipBase));
        // Both kinds of row share this one text colour, so it is fitted to the tooltip colour of
        // the alternate rows.
        rows.setColor(QPalette::Text, widgets::readableTextOn(rows.color(QPalette::ToolTipBase),
                                                              rows.color(QPalette::Text)));
    }
    DBGrid1->setPalette(rows);
    // Tab goes from cell to cell inside the list instead of on to the next control.
    DBGrid1->setTabKeyNavigation(true);
    // The navigator and the list share Datos1, so both follow the same current row. Its visible
    // buttons only move that row.
    ZNavegador1->setDataSource(&Datos1);
    using B = widgets::Navigator::Button;
    ZNavegador1->setVisibleButtons({B::First, B::Prior, B::Next, B::Last});
    auto* left = new QVBoxLayout();
    LblSinCoincidencia->setObjectName(QStringLiteral("LblSinCoincidencia"));
    LblSinCoincidencia->setWordWrap(true);
    QFont told = LblSinCoincidencia->font();
    told.setBold(true);
    LblSinCoincidencia->setFont(told);
    // Hidden explicitly, because otherwise it would appear along with the dialog; FormShow and
    // showMatch decide when it is seen.
    LblSinCoincidencia->hide();
    left->addWidget(LblSinCoincidencia);
    left->addWidget(DBGrid1, 1);
    left->addWidget(ZNavegador1, 0, Qt::AlignLeft);

    ZSDBQbe1->setText(QStringLiteral("&Query     "));
    ZSDBQbe1->setToolTip(QStringLiteral("Query By Example"));
    auto* buttonPanel = new QFrame(this);
    buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* buttons = new QVBoxLayout(buttonPanel);
    // The casts give the braced list one element type, which the loop needs. The order here is the
    // order from top to bottom.
    for (QWidget* button : {static_cast<QWidget*>(BitBtnAceptar), static_cast<QWidget*>(BitBtn2),
                            static_cast<QWidget*>(ZSDBQbe1), static_cast<QWidget*>(BitBtn3)}) {
        button->setParent(buttonPanel);
        buttons->addWidget(button);
    }
    ZSDBQbe1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* right = new QVBoxLayout();
    right->addWidget(buttonPanel);
    right->addWidget(systemsPanel(LblVersion, this));
    right->addStretch(1);

    auto* body = new QHBoxLayout();
    // The stretch of 1 gives extra width to the list side, while the button column keeps its own.
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addLayout(body, 1);
}

}  // namespace zd::module::ui
