#pragma once
// `HeaderRules`: what the schedule header adds to the data module — the fields of the header
// set QryDiZoduv, its event handlers and field checks, their binding, and the academic-system
// synchronisation of a header save. It builds on the shared datasets and services of
// DataModuleCore and knows nothing of the line rules: the two meet only through the datasets
// (a line save re-posts the header; a header scroll reopens the lines).
//
// A header saved inside another operation's write transaction (a line save, a copy, an
// import) sends its contract update only after that transaction has committed
// (DataModuleCore::afterCommit).
//
// Where each part lives: header_fields.cpp (the fields), header_events.cpp (every binding),
// header_record.cpp (defaults, derived values, scrolling), header_checks.cpp (field checks),
// header_save.cpp (edit, save, cancel, delete), header_sync.cpp (the academic system).
#include <functional>
#include <string>

#include "module/data/data_module_core.h"
#include "module/sync/contract_attempt.h"
#include "module/sync/contract_sync.h"
#include "module/sync/docente.h"
#include "platform/db/client_dataset.h"

namespace zd::module {

class HeaderRules : public virtual DataModuleCore {
public:
    // Declares QryDiZoduv's fields: the stored columns of NM_DHODO in the dataset's order,
    // then the company-name lookup and the calculated fields. Once, before the first open.
    void defineHeaderFields();
    // Binds every event of QryDiZoduv and every check of its fields to the handlers below.
    void bindHeaderEvents();
    // The company-name lookup field reads the master form's company list (null: none).
    void linkCompanyNames(db::ClientDataSet* companies);

    // Record: defaults, derived values, and what follows when another header becomes
    // current (the contract re-read, the header's lines reopened, the level tree positioned).
    void QryDiZoduvNewRecord(db::DataSet& header);
    void QryDiZoduvCalcFields(db::DataSet& header);
    void QryDiZoduvAfterScroll(db::DataSet& header);  // lines reopened by openLinesOf

    // Field checks: each runs when a value is assigned while a header is inserted or edited;
    // the field reads as the proposed value; a check refuses by throwing zd::Error, which
    // leaves the field and the editing state as they were.
    void QryDiZoduvCOD_EMPLValidate(db::Field& field);
    void QryDiZoduvCOD_CARGValidate(db::Field& field);
    void QryDiZoduvCOD_CCOSValidate(db::Field& field);
    void QryDiZoduvCOD_TNOMValidate(db::Field& field);
    void QryDiZoduvCOD_CADOValidate(db::Field& field);
    void QryDiZoduvFEC_REINValidate(db::Field& field);
    void QryDiZoduvFEC_VENCValidate(db::Field& field);
    void QryDiZoduvCOD_ARBOValidate(db::Field& field);

    // Edit, save, cancel, close and delete.
    void QryDiZoduvAfterEdit(db::DataSet& header);
    void QryDiZoduvAfterInsert(db::DataSet& header);
    void QryDiZoduvBeforePost(db::DataSet& header);
    void QryDiZoduvAfterPost(db::DataSet& header);
    void QryDiZoduvAfterCancel(db::DataSet& header);
    void QryDiZoduvAfterClose(db::DataSet& header);
    void QryDiZoduvAfterOpen(db::DataSet& header);
    void QryDiZoduvBeforeDelete(db::DataSet& header);
    void QryDiZoduvAfterDelete(db::DataSet& header);
    void QryDiZoduvDeleteError(db::DataSet& header);
    static bool CampoVacio(const db::Field& field);

    // Academic-system synchronisation of a header save.
    // Reads the company's academic web-service configuration (GN_WEBSE, TIP_SERV "D"), trimmed;
    // false (and empty texts) when there is none or it cannot be read.
    bool LeerWSDocentes(std::string& url, std::string& service, std::string& credential);
    std::string ArmarXmlContrato();
    bool gBoExisteWSDocentes = false;
    std::string gStUrlu, gStServ, gStPeur;
    TDocente gEsDocente;
    // The academic-system library's file name (tests name another one).
    std::string academicLibrary_ = kActDocenLibrary;
    // One contract update with the configuration `config`, recorded in the synchronisation
    // history (sync_history.h) whatever happens. `message` builds the text (its zd::Error
    // makes the attempt a failure). With skipUnchanged, an update identical to the last one
    // that went through for the contract is recorded as not sent. Shows nothing; a history
    // that cannot be written adds its text to the failure. Never inside a transaction of
    // the connection: the academic system is called here, and nothing may wait on a lock
    // while it answers.
    UpdateResult runContractUpdate(const AcademicConfig& config, double teacher,
                                   const std::string& contract,
                                   const std::function<std::string()>& message, bool skipUnchanged);
    SentUpdates sentUpdates;  // the last update that went through, per contract

protected:
    ~HeaderRules() = default;  // only as part of the data module

private:
    void checkTeacherCode(db::Field& field, db::ClientDataSet& reference, const std::string& noun);
    void salaryFollowsCategory(db::DataSet& header);  // part of the save
    void refuseSecondSchedule(const db::DataSet& header, const db::Field& teacher,
                              const std::string& contract);  // part of the teacher's check
    // The update of a header save: sent at once after a plain save; queued on afterCommit
    // when the save runs inside another operation's transaction (header_sync.cpp).
    void sendContractUpdateOnce();
    void queueContractUpdate();
};

}  // namespace zd::module
