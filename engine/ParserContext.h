#pragma once

#include "BigComplex.h"

#include <map>
#include <string>

namespace OrvaneEngine {

/// Replaces 'A' to 'Z' by 'a' to 'z' in place; every other character stays.
void toLowerCase(std::wstring& text);

struct Variable {
    std::wstring name;
    BigComplex value;
};

/// What outlives one evaluation: the variables, the last result and the
/// number format of the language.
class ParserContext {
public:
    using Variables = std::map<std::wstring, Variable>;

    explicit ParserContext(const BigComplexFormat& format = {});

    bool hasResult() const { return resultExists; }
    /// Throws ResultDoesNotExistException before the first successful evaluation.
    BigComplex getResult() const;
    void setResult(const BigComplex& value);

    /// Looks the name up in any case of A to Z; throws UnknownVariableException.
    BigComplex getVariable(const std::wstring& name) const;
    /// Creates or replaces the variable; the shown name becomes the one given.
    void setVariable(const std::wstring& name, const BigComplex& value);
    /// Variables in key order, the order the variables panel lists them in.
    const Variables& variables() const { return variableMap; }
    void deleteAllVariables() { variableMap.clear(); }

    const BigComplexFormat& format() const { return numberFormat; }

private:
    BigComplex result;
    bool resultExists = false;
    BigComplexFormat numberFormat;
    Variables variableMap;
};

} // namespace OrvaneEngine
