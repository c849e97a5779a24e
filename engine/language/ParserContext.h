#pragma once

#include "BigComplex.h"
#include "UserFunction.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace OrvaneEngine {

struct Variable {
    std::wstring name;
    BigComplex value;
};

/// What outlives one evaluation: the variables, the user's functions, the
/// last result and the unit of angles.
class ParserContext {
public:
    using Variables = std::map<std::wstring, Variable>;
    using Functions = std::map<std::wstring, UserFunction>;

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
    /// Deletes every variable and gives them back, so that the deletion can be undone.
    Variables takeAllVariables() { return std::exchange(variableMap, {}); }
    /// Puts back variables taken before, each unless one of its name was set since.
    void restoreVariables(const Variables& variables)
    {
        variableMap.insert(variables.begin(), variables.end());
    }

    /// The user's function of that name in any case of A to Z, or nullptr.
    const UserFunction* findFunction(const std::wstring& name) const;
    /// Creates or replaces the function of its name.
    void setFunction(UserFunction function);
    /// Functions in key order, as the functions panel lists them after the built-in ones.
    const Functions& functions() const { return functionMap; }
    /// As takeAllVariables and restoreVariables, for the user's functions.
    Functions takeAllFunctions() { return std::exchange(functionMap, {}); }
    void restoreFunctions(const Functions& functions)
    {
        functionMap.insert(functions.begin(), functions.end());
    }

    /// Whether the circular functions take their angles in degrees and their
    /// inverses and arg give them so; radians otherwise, as at the start.
    bool anglesInDegrees() const { return degreeMode; }
    void setAnglesInDegrees(bool inDegrees) { degreeMode = inDegrees; }

private:
    BigComplex result;
    bool resultExists = false;
    bool degreeMode = false;
    Variables variableMap;
    Functions functionMap;
};

} // namespace OrvaneEngine
