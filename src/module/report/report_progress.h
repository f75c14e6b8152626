#pragma once
// The progress of preparing the schedule report, by header, in a dialog the user can
// cancel: shown only when the report walks more than `threshold` headers, so a short report
// opens at once. While it is shown every finished page lets the window system's events
// through (the window repaints and the cancel button answers), and a cancelled report stops
// at the next page by throwing ReportCancelled, which the report commands catch.
#include <memory>

class QProgressDialog;
class QWidget;

namespace zd::db {
class DataSet;
}

namespace zd::module {

// Raised out of a page sink when the user cancelled; nothing of the report is kept.
struct ReportCancelled {};

// Reports of more headers than this show the progress dialog.
constexpr int kReportProgressHeaders = 300;

class ReportProgress {
public:
    // headers: the header set the report is for, whose count is the whole (read once);
    // parent: the dialog's owner.
    ReportProgress(const db::DataSet& headers, QWidget* parent,
                   int threshold = kReportProgressHeaders);
    ~ReportProgress();
    ReportProgress(const ReportProgress&) = delete;
    ReportProgress& operator=(const ReportProgress&) = delete;

    // Called with each finished page and the headers reached so far; throws ReportCancelled
    // once the user cancelled.
    void pageFinished(int pageNumber, int headersReached);
    // The dialog, or null when the report is too short for one.
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace zd::module
