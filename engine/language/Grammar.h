#pragma once

#include "BuiltinFunctions.h"
#include "EngineExceptions.h"
#include "LanguageLimits.h"
#include "ReservedNames.h"
#include "TokenCursor.h"

#include <string>
#include <utility>
#include <vector>

namespace OrvaneEngine {

/// The language's grammar, once, for both of its readers: Steps says what
/// each construct read makes. A line's steps compute its value as it is
/// read, so that a failure stops the line where it happens; a function's
/// body is read once into a program that its calls run. Each rule returns
/// what it read as a Steps::Value.
template <typename Steps> class Grammar {
public:
    using Value = typename Steps::Value;
    using Iterator = TokenCursor::Iterator;

    /// Reads from the cursor on; nesting counts the levels open around it.
    Grammar(TokenCursor& tokens, Steps& steps, int& nesting)
        : tokens(tokens)
        , steps(steps)
        , nesting(nesting)
    {
    }

    /// statement ::= assignment <end>
    Value parseStatement()
    {
        Value value = parseAssignment();
        expectEnd();
        return value;
    }

    /// body ::= sum <end>
    Value parseBody()
    {
        Value value = parseSum();
        expectEnd();
        return value;
    }

private:
    /// assignment ::= identifier ('=' | '+=' | '-=' | '*=' | '/=' | '^=') assignment | sum
    /// The imaginary unit letter alone reads as a number; before an assignment
    /// it is a name, and a reserved one.
    Value parseAssignment()
    {
        if (tokens.currentIs(TokenType::Identifier) || tokens.currentIs(TokenType::ImaginaryUnit)) {
            const Iterator target = tokens.next();
            if (tokens.currentIs(TokenType::Assign)) {
                const std::wstring name = tokens.textOf(target);
                if (findReservedName(name) != nullptr)
                    tokens.throwAt<IncorrectVariableNameException>(target);
                const Iterator assign = tokens.next();
                const wchar_t op = tokens.textOf(assign)[0];
                // The old value is read first, so an unknown variable fails before the right side
                // runs.
                const Value old = op == L'=' ? Value() : steps.name(target, name);
                const NestingGuard guard(nesting);
                return steps.assigned(assign, op, name, old, parseAssignment());
            }
            tokens.back();
        }
        return parseSum();
    }

    /// sum ::= product (('+' | '-') product)*
    Value parseSum()
    {
        return parseLeftAssociative<&Grammar::parseProduct>(TokenType::Plus, TokenType::Minus);
    }

    /// product ::= power (('*' | '/') power)*
    Value parseProduct()
    {
        return parseLeftAssociative<&Grammar::parsePower>(TokenType::Multiply, TokenType::Divide);
    }

    /// power ::= postfixed ('^' postfixed)*, left-associative
    Value parsePower()
    {
        return parseLeftAssociative<&Grammar::parsePostfixed>(TokenType::Power, TokenType::Power);
    }

    /// operand (op operand)*, for the operators one and other, left-associative.
    template <Value (Grammar::*parseOperand)()>
    Value parseLeftAssociative(TokenType one, TokenType other)
    {
        Value value = (this->*parseOperand)();
        while (tokens.currentIs(one) || tokens.currentIs(other)) {
            const Iterator op = tokens.next();
            value = steps.binary(op, std::move(value), (this->*parseOperand)());
        }
        return value;
    }

    /// postfixed ::= signed ('[' unit '->' unit ']' | '!' | '°' | '%')*
    Value parsePostfixed()
    {
        Value value = parseSigned();
        while (tokens.currentIs(TokenType::UnitConversionStart) || atPostfix())
            value = applyPostfix(tokens.next(), std::move(value));
        return value;
    }

    bool atPostfix() const
    {
        return tokens.currentIs(TokenType::Factorial) || tokens.currentIs(TokenType::Degree)
            || tokens.currentIs(TokenType::Percent);
    }

    /// The postfix at op, applied to value; for '[' the rest of the conversion is read first.
    Value applyPostfix(Iterator op, Value value)
    {
        if (op->type != TokenType::UnitConversionStart)
            return steps.postfix(op, std::move(value));
        std::wstring from = expectUnitName();
        expectInConversion(TokenType::UnitConversionArrow);
        std::wstring to = expectUnitName();
        expectInConversion(TokenType::UnitConversionEnd);
        return steps.converted(op, std::move(value), std::move(from), std::move(to));
    }

    std::wstring expectUnitName()
    {
        if (!tokens.currentIs(TokenType::UnitName))
            throw IncorrectUnitConversionSyntaxException();
        return tokens.textOf(tokens.next());
    }

    void expectInConversion(TokenType type)
    {
        if (!tokens.accept(type))
            throw IncorrectUnitConversionSyntaxException();
    }

    /// signed ::= ('+' | '-' | '√')* primary ('!' | '°' | '%')*, the postfixes applied
    /// first, then the prefixes from the innermost out: -3! is -(3!)
    Value parseSigned()
    {
        const Iterator first = tokens.current();
        while (tokens.currentIs(TokenType::Plus) || tokens.currentIs(TokenType::Minus)
            || tokens.currentIs(TokenType::SquareRoot))
            tokens.next();
        const Iterator end = tokens.current();
        Value value = parsePrimary();
        while (atPostfix())
            value = steps.postfix(tokens.next(), std::move(value));
        return applyPrefixes(first, end, std::move(value));
    }

    /// Applies the prefixes in [first, end) to value, the last one first. A
    /// run of signs costs one negation at most, however long it is.
    Value applyPrefixes(Iterator first, Iterator end, Value value)
    {
        bool negate = false;
        for (Iterator prefix = end; prefix != first;) {
            --prefix;
            if (prefix->type == TokenType::SquareRoot) {
                if (negate)
                    value = steps.negated(prefix + 1, std::move(value));
                negate = false;
                value = steps.squareRoot(prefix, std::move(value));
            } else {
                negate ^= prefix->type == TokenType::Minus;
            }
        }
        if (negate)
            value = steps.negated(first, std::move(value));
        return value;
    }

    /// primary ::= '(' sum ')' | functionCall
    Value parsePrimary()
    {
        if (!tokens.accept(TokenType::LeftBracket))
            return parseFunctionCall();
        const NestingGuard guard(nesting);
        Value value = parseSum();
        expectClosingBracket();
        return value;
    }

    /// functionCall ::= identifier arguments | operand
    Value parseFunctionCall()
    {
        if (!tokens.currentIs(TokenType::Identifier))
            return parseOperand();
        const Iterator name = tokens.next();
        if (!tokens.currentIs(TokenType::LeftBracket)) {
            tokens.back();
            return parseOperand();
        }
        std::vector<Value> arguments = parseArguments();
        const BuiltinFunction* function = findBuiltinFunction(tokens.textOf(name));
        if (function == nullptr)
            return steps.userCall(name, std::move(arguments));
        if (!function->arity.admits(arguments.size()))
            tokens.throwAt<UnknownFunctionException>(name);
        return steps.builtinCall(name, *function, std::move(arguments));
    }

    /// arguments ::= '(' sum (';' sum)* ')'
    std::vector<Value> parseArguments()
    {
        tokens.next();
        const NestingGuard guard(nesting);
        std::vector<Value> arguments;
        do
            arguments.push_back(parseSum());
        while (tokens.accept(TokenType::Semicolon));
        expectClosingBracket();
        return arguments;
    }

    /// operand ::= constant | 'res' | 'result' | 'ans' | name | number
    Value parseOperand()
    {
        if (!tokens.currentIs(TokenType::Identifier))
            return parseNumber();
        const Iterator name = tokens.next();
        const std::wstring readName = tokens.textOf(name);
        const ReservedName* reserved = findReservedName(readName);
        if (reserved != nullptr && reserved->kind == ReservedKind::Constant)
            return steps.constant(name, reserved->value());
        if (reserved != nullptr && reserved->kind == ReservedKind::LastResult)
            return steps.lastResult(name);
        return steps.name(name, readName);
    }

    /// number ::= [imaginaryUnit] [literal] [imaginaryUnit], at least one of them, i once
    Value parseNumber()
    {
        const bool leadingUnit = tokens.accept(TokenType::ImaginaryUnit);
        const Iterator literal = tokens.currentIs(TokenType::Number) ? tokens.next() : tokens.end();
        const bool trailingUnit = tokens.accept(TokenType::ImaginaryUnit);
        if (literal == tokens.end() && !leadingUnit)
            throw IncorrectExpressionException();
        // The literal is read first, so that one that cannot be read fails before a second i.
        Value value = steps.number(literal, leadingUnit || trailingUnit);
        if (leadingUnit && trailingUnit)
            throw IncorrectNumberException();
        return value;
    }

    void expectClosingBracket()
    {
        if (!tokens.accept(TokenType::RightBracket))
            throw NoClosingBracketException();
    }

    void expectEnd()
    {
        if (!tokens.atEnd())
            throw IncorrectExpressionException();
    }

    /// Counts one level of nesting for as long as it lives.
    class NestingGuard {
    public:
        explicit NestingGuard(int& depth)
            : depth(depth)
        {
            if (depth >= maximumNesting)
                throw NestingTooDeepException();
            ++depth;
        }
        ~NestingGuard() { --depth; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        int& depth;
    };

    TokenCursor& tokens;
    Steps& steps;
    int& nesting;
};

} // namespace OrvaneEngine
