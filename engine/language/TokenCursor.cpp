/*
 * Steps through a line's tokens by iterator and view, copying neither.
 */
#include "TokenCursor.h"

namespace OrvaneEngine {

void TokenCursor::start(std::wstring_view source, const std::vector<Token>& tokens)
{
    text = source;
    cursor = tokens.begin();
    // failedAt at the end means that no step has failed.
    tokensEnd = failedAt = tokens.end();
}

bool TokenCursor::accept(TokenType type)
{
    if (!currentIs(type))
        return false;
    ++cursor;
    return true;
}

std::wstring_view TokenCursor::writtenOf(Iterator token) const
{
    // The last token has no successor to bound it, so the source's end does.
    const std::size_t next = token + 1 != tokensEnd ? (token + 1)->position : text.size();
    return writtenText(text, *token, next);
}

} // namespace OrvaneEngine
