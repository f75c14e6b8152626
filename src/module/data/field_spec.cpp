/*
 * Describes a dataset field step by step in a db::FieldDef held by value. Each const step works on
 * its own copy and returns it, so steps can be chained on temporaries and a spec never changes
 * under code that still holds it.
 */
#include "module/data/field_spec.h"

#include <utility>

namespace zd::module {

FieldSpec::FieldSpec(std::string name, DataType type, int size) {
    def_.name = std::move(name);
    def_.type = type;
    def_.size = size;
}

FieldSpec FieldSpec::labelled(std::string label) const {
    FieldSpec spec = *this;
    spec.def_.label = std::move(label);
    return spec;
}

FieldSpec FieldSpec::required() const {
    FieldSpec spec = *this;
    spec.def_.required = true;
    return spec;
}

FieldSpec FieldSpec::key() const {
    FieldSpec spec = *this;
    spec.def_.inKey = true;
    return spec;
}

FieldSpec FieldSpec::hidden() const {
    FieldSpec spec = *this;
    spec.def_.visible = false;
    return spec;
}

// Sets kind and dependsOn together; lookup() writes the same kind, so whichever of the two comes
// last in a chain decides it.
FieldSpec FieldSpec::calculated(std::string dependsOn) const {
    FieldSpec spec = *this;
    spec.def_.kind = db::FieldKind::Calculated;
    spec.def_.dependsOn = std::move(dependsOn);
    return spec;
}

FieldSpec FieldSpec::lookup(std::string keys, std::string lookupKeys,
                            std::string resultField) const {
    FieldSpec spec = *this;
    spec.def_.kind = db::FieldKind::Lookup;
    spec.def_.keyFields = std::move(keys);
    spec.def_.lookupKeyFields = std::move(lookupKeys);
    spec.def_.lookupResultField = std::move(resultField);
    return spec;
}

}  // namespace zd::module
