#pragma once
// The clerk's tools row of the main form's "&General" page, under the lines: the salary
// effect of the line being edited and the commands that work on whole schedules.
namespace zd::module {
class TDtmDiZoduv;
}

namespace zd::module::ui {

class TFrmDiZoduv;

// Builds the row into the form's lines page; its controls are children of the page.
void attachClerkTools(TFrmDiZoduv& form, TDtmDiZoduv& dm);

}  // namespace zd::module::ui
