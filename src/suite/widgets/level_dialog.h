#pragma once
// The level dialog of the suite's level picker: the nodes of one tree and "Aceptar" /
// "Cancelar". A node can be accepted when its level is at least the capture level
// (levels below it only group); double-clicking such a node accepts it.
#include <QDialog>
#include <cstdint>
#include <optional>

#include "platform/core/subscription.h"

class QPushButton;

namespace zd::suite {

class LevelTree;
class LevelTreeView;

class LevelDialog : public QDialog {
    Q_OBJECT
public:
    // `tree` is not owned; when it goes first no node can be accepted.
    LevelDialog(LevelTree& tree, int captureLevel, QWidget* parent = nullptr);

    LevelTreeView* view() const { return view_; }
    QPushButton* acceptButton() const { return accept_; }
    // The focused node when it can be accepted.
    std::optional<std::int32_t> acceptableNode() const;

private:
    void updateAccept();

    int captureLevel_;
    LevelTreeView* view_;
    QPushButton* accept_;
    Subscription observer_;
};

}  // namespace zd::suite
