#pragma once

#include <span>

namespace OrvaneEngine {

/// One topic of the short guide to the language that every front end shows,
/// in UTF-8. The built-in functions come from their own table.
struct GuideTopic {
    const char* title;
    /// A line that shows the topic at work, whole enough to be evaluated.
    const char* example;
    /// The rules in a line, with worked examples written "expression is value".
    const char* text;
};

/// The topics in the order a newcomer reads them; angles come last, so that
/// a front end can follow them with how it turns degree mode on.
std::span<const GuideTopic> guideTopics();

} // namespace OrvaneEngine
