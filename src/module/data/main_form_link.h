#pragma once
// What the data module reaches on the main form. The form fills it in its constructor, once
// its controls are built and before FormCreate runs; tests fill it with their own objects.
// Every pointer is owned by the form (or the test) and outlives the data module's use of it.
#include <functional>

#include "platform/db/client_dataset.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/level_tree.h"
#include "suite/services/qbe.h"

namespace zd::module {

struct MainFormLink {
    suite::SDCOMConnection* DCOMCnction = nullptr;
    db::ClientDataSet* generalQuery = nullptr;  // the master form's general query dataset
    db::ClientDataSet* CdsGnEmpre = nullptr;    // the master form's company list
    suite::TZSDBQbe* ZbeNmDdhod = nullptr;      // lines query-by-example
    suite::LevelTree* VirtualStringTree1 = nullptr;
    std::function<void()> VirtualStringTree1DblClick{};
    std::function<bool()> recordViewVisible{};  // the master form's record view is shown
    std::function<void()> focusTeacherBox{};    // move the input focus to DBECodEmpl
};

}  // namespace zd::module
