#pragma once

#include "Lexer.h"
#include "StopFlag.h"

#include <string>
#include <string_view>
#include <vector>

namespace OrvaneEngine {

/// Where reading is in a run of tokens and the text they lie in, and which
/// token a failure belongs to: the one whose step failed, or else the one
/// reading had got to.
class TokenCursor {
public:
    using Iterator = std::vector<Token>::const_iterator;

    /// Starts reading the tokens, which lie in source; both must outlive the reading.
    void start(std::wstring_view source, const std::vector<Token>& tokens);

    std::wstring_view source() const { return text; }
    Iterator current() const { return cursor; }
    Iterator end() const { return tokensEnd; }
    bool atEnd() const { return cursor == tokensEnd; }
    bool currentIs(TokenType type) const { return cursor != tokensEnd && cursor->type == type; }
    /// Moves past the current token if it is of that type.
    bool accept(TokenType type);
    /// The current token, moving past it.
    Iterator next() { return cursor++; }
    void back() { --cursor; }

    /// The token's text as written, and as the language reads it.
    std::wstring_view writtenOf(Iterator token) const;
    std::wstring textOf(Iterator token) const { return readText(writtenOf(token)); }

    /// Runs one step of the computation on behalf of a token, so that a
    /// failure of the step is reported at that token rather than where
    /// reading has got to; a raised stop flag ends the line before it.
    template <typename Step> auto at(Iterator token, Step step)
    {
        throwIfStopped();
        failedAt = token;
        auto value = step();
        failedAt = tokensEnd;
        return value;
    }
    template <typename Exception> [[noreturn]] void throwAt(Iterator token)
    {
        failedAt = token;
        throw Exception();
    }
    /// The token a failure belongs to; end() when reading had reached the end.
    Iterator failedToken() const { return failedAt != tokensEnd ? failedAt : cursor; }

private:
    std::wstring_view text;
    Iterator cursor;
    Iterator tokensEnd;
    Iterator failedAt;
};

} // namespace OrvaneEngine
