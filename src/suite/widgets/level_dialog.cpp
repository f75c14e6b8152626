/*
 * Shows a LevelTree in a view and lets the user accept its focused node. acceptableNode() is the
 * one rule for what may be accepted: the Aceptar button's state, its click and a double click all
 * go through it. A tree observer refreshes the button, so it follows the focus kept in the tree,
 * not a selection of its own.
 */
#include "suite/widgets/level_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/control_names.h"
#include "suite/services/level_tree.h"
#include "suite/widgets/level_tree_view.h"

namespace zd::suite {

LevelDialog::LevelDialog(LevelTree& tree, int captureLevel, QWidget* parent)
    : QDialog(parent), captureLevel_(captureLevel), view_(new LevelTreeView(this)) {
    setWindowTitle(QStringLiteral("Niveles"));
    resize(420, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    auto* buttons = new QDialogButtonBox(this);
    accept_ = buttons->addButton(QStringLiteral("&Aceptar"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    widgets::nameControl(this, "FrmNiveles");
    widgets::nameControl(view_, "VstNiveles");
    view_->setAccessibleName(QStringLiteral("Niveles"));
    widgets::nameControl(accept_, "BitBtnAceptar");
    widgets::nameControl(cancel, "BitBtnCancelar");
    // Checks again at the moment of the click, so acceptance does not rest on the button's enabled
    // state alone.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (acceptableNode()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The view focuses the double-clicked node first (its own handler is connected first).
    connect(view_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (acceptableNode()) accept();
    });
    // The callback uses view_ and accept_, so it is registered after both exist.
    observer_ = tree.addObserver([this] { updateAccept(); });
    view_->setTree(&tree);
    view_->expandAll();
    // Sets the button for the node already focused when the dialog opens, if there is one.
    updateAccept();
}

std::optional<std::int32_t> LevelDialog::acceptableNode() const {
    const LevelTree* tree = view_->tree();
    const LevelTree::Node* node = tree ? tree->focusedNode() : nullptr;
    // With a capture level of 3, a node of level 2 gives nullopt and one of level 3 or 4 gives its
    // id.
    if (!node || node->level < captureLevel_) return std::nullopt;
    return node->id;
}

void LevelDialog::updateAccept() {
    accept_->setEnabled(acceptableNode().has_value());
}

}  // namespace zd::suite
