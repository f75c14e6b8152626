#pragma once
// The Spanish errors of the dataset framework, in one place so that every operation
// words the same failure the same way. Each returns the error to throw.
#include <string>

#include "platform/core/error.h"

namespace zd::db::errors {

Error notOpen(const std::string& dataSet);
Error notEditing(const std::string& dataSet);
Error readOnlyDataSet(const std::string& dataSet);
Error emptyDataSet();
Error fieldNotFound(const std::string& field);
Error fieldReadOnly(const std::string& label);
Error fieldRequired(const std::string& label);
Error fieldExists(const std::string& field, const std::string& dataSet);
Error fieldsWhileOpen(const std::string& dataSet);
Error notDataField(const std::string& field);
Error notCalculatedField(const std::string& field);
Error columnMissing(const std::string& field, const std::string& dataSet);
Error valueCount(const std::string& fields);
Error recordOutOfRange(int recNo, const std::string& dataSet);
Error invalidBookmark(const std::string& dataSet);
Error bookmarkGone(const std::string& dataSet);
Error cannotUpdate(const std::string& dataSet);
Error noConnection(const std::string& dataSet);
Error notApplied(const std::string& dataSet);
Error forwardOnlyRewind(const std::string& dataSet);

}  // namespace zd::db::errors
