#pragma once
// The data module `TDtmDiZoduv` (dtm_di_zoduv.h) for code that holds it but uses only some of
// its parts. This header includes none of the parts' headers: a file includes the header of
// each part it uses — module/data/data_module_core.h, module/header/header_rules.h,
// module/lines/line_rules.h — so a change to one rule header rebuilds only what uses it.
#include <memory>

namespace zd::module {

class TDtmDiZoduv;
class DataModuleCore;
class HeaderRules;
class LineRules;
struct MainFormLink;

// The data module seen as one of its parts; the part lives as long as dm.
template <class Part>
Part& partOf(TDtmDiZoduv& dm);
template <>
DataModuleCore& partOf<DataModuleCore>(TDtmDiZoduv& dm);
template <>
HeaderRules& partOf<HeaderRules>(TDtmDiZoduv& dm);
template <>
LineRules& partOf<LineRules>(TDtmDiZoduv& dm);

// Links every dataset to the form's connection, keeps the form link, and links the header's
// company names to the form's company list. As DataModuleCore::linkDataSetsToForm for the
// SDCOMConnection and the lifetime of the link's pointers; an empty link unlinks.
void linkToForm(TDtmDiZoduv& dm, const MainFormLink& link);

// A data module made and destroyed where its class is complete, for code that does not
// include dtm_di_zoduv.h. makeDataModule runs the constructor (datasets defined, events bound).
struct DataModuleDeleter {
    void operator()(TDtmDiZoduv* dm) const;
};
using DataModulePtr = std::unique_ptr<TDtmDiZoduv, DataModuleDeleter>;
DataModulePtr makeDataModule();

}  // namespace zd::module
