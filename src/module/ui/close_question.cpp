#include "module/ui/close_question.h"

#include <QCloseEvent>
#include <QPointer>
#include <exception>

#include "module/data/data_module_core.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/widgets/message_boxes.h"

namespace zd::module::ui {
namespace {

class CloseQuestion final : public QObject {
public:
    CloseQuestion(TFrmDiZoduv& form, DataModuleCore& dm) : QObject(&form), form_(form), dm_(dm) {
        form.installEventFilter(this);
        watchWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::ParentChange) watchWindow();
        if (watched == window_ && event->type() == QEvent::Close && !mayClose()) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    void watchWindow() {
        QWidget* window = form_.window();
        if (window == window_) return;
        if (window_ && window_ != &form_) window_->removeEventFilter(this);
        window_ = window;
        if (window_ != &form_) window_->installEventFilter(this);
    }

    bool editing() const { return dm_.QryDiZoduv.isEditing() || dm_.QryNmDdhod.isEditing(); }

    // True when nothing is pending, or when the clerk's answer lets the window close.
    bool mayClose() {
        if (!editing()) return true;
        switch (widgets::askYesNoCancel(&form_,
                                        "El horario tiene cambios sin guardar. ¿Desea guardarlos "
                                        "antes de salir?")) {
            case widgets::YesNoCancel::Yes:
                return save();
            case widgets::YesNoCancel::No:
                discard();
                return true;
            case widgets::YesNoCancel::Cancel:
                break;
        }
        return false;
    }

    // The line first: its save re-saves the header, with the header's pending changes.
    bool save() {
        try {
            if (dm_.QryNmDdhod.isEditing()) dm_.QryNmDdhod.post();
            if (dm_.QryDiZoduv.isEditing()) dm_.QryDiZoduv.post();
        } catch (const std::exception& refused) {
            widgets::showErrorBox(&form_, refused.what());
            return false;
        }
        return !editing();
    }

    // The header first: its cancel reopens the lines, which drops a pending line without
    // the effects of a line cancel (they would save the header's changes being dropped).
    void discard() {
        try {
            if (dm_.QryDiZoduv.isEditing()) dm_.QryDiZoduv.cancel();
            if (dm_.QryNmDdhod.isEditing()) dm_.QryNmDdhod.cancel();
        } catch (const std::exception& failed) {
            widgets::showErrorBox(&form_, failed.what());
        }
    }

    TFrmDiZoduv& form_;
    DataModuleCore& dm_;
    QPointer<QWidget> window_;
};

}  // namespace

void attachCloseQuestion(TFrmDiZoduv& form, DataModuleCore& dm) {
    new CloseQuestion(form, dm);
}

}  // namespace zd::module::ui
