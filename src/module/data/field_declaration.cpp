/*
 * Builds db::FieldDef values through chained calls: the constructor sets name, type and size, and
 * each later step copies the whole object, changes its own properties and returns the copy. The
 * receiver stays unchanged, so a partly built declaration can serve as a base for several fields,
 * and a step whose result is dropped has no effect.
 */
#include "module/data/field_declaration.h"

#include <utility>

namespace zd::module {

FieldDeclaration::FieldDeclaration(std::string name, DataType type, int size) {
    def_.name = std::move(name);
    def_.type = type;
    def_.size = size;
}

FieldDeclaration FieldDeclaration::labelled(std::string label) const {
    FieldDeclaration copy = *this;
    copy.def_.label = std::move(label);
    return copy;
}

FieldDeclaration FieldDeclaration::required() const {
    FieldDeclaration copy = *this;
    copy.def_.required = true;
    return copy;
}

FieldDeclaration FieldDeclaration::key() const {
    FieldDeclaration copy = *this;
    copy.def_.inKey = true;
    return copy;
}

FieldDeclaration FieldDeclaration::hidden() const {
    FieldDeclaration copy = *this;
    copy.def_.visible = false;
    return copy;
}

FieldDeclaration FieldDeclaration::calculated(std::string dependsOn) const {
    FieldDeclaration copy = *this;
    copy.def_.kind = db::FieldKind::Calculated;
    copy.def_.dependsOn = std::move(dependsOn);
    return copy;
}

// The kind is a single value, so a later calculated() in the same chain replaces Lookup but leaves
// these three names set.
FieldDeclaration FieldDeclaration::lookup(std::string keys, std::string lookupKeys,
                                          std::string resultField) const {
    FieldDeclaration copy = *this;
    copy.def_.kind = db::FieldKind::Lookup;
    copy.def_.keyFields = std::move(keys);
    copy.def_.lookupKeyFields = std::move(lookupKeys);
    copy.def_.lookupResultField = std::move(resultField);
    return copy;
}

}  // namespace zd::module
