#pragma once
// `TDtmDiZoduv`: the module's data module. It owns every dataset and every business rule;
// the forms only trigger them. Rules reach the user through suite::dialogs() and the main
// form through `form` (MainFormLink).
//
// It is composed of three parts, each found by its own header:
//   DataModuleCore (module/data/data_module_core.h)  the datasets, the form link, shared services;
//   HeaderRules    (module/header/header_rules.h)    the schedule header's fields and events;
//   LineRules      (module/lines/line_rules.h)       the schedule lines' fields and events.
// The rules build on the core and not on each other; only this class puts them together.
// Code that holds the data module but uses only some of its parts includes
// data_module_parts.h and the headers of those parts, not this one.
#include "module/composition/data_module_parts.h"
#include "module/data/data_module_core.h"
#include "module/header/header_rules.h"
#include "module/lines/line_rules.h"

namespace zd::module {

class TDtmDiZoduv final : public HeaderRules, public LineRules {
public:
    // Defines the datasets, declares their fields, binds their events, runs DataModuleCreate.
    TDtmDiZoduv();

    // Saves the line query text as loaded (gStSqlNmDdhod). Opens nothing.
    void DataModuleCreate();
};

}  // namespace zd::module
