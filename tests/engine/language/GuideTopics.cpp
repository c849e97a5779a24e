#include "GuideTopics.h"

#include "Parser.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace OrvaneEngine;

namespace {

/// What the line gives on a parser of its own, or "Error: <reason>".
std::string evaluated(const std::string& line)
{
    Parser parser;
    const Evaluation evaluation = parser.evaluate(OrvaneCli::decodeUtf8(line));
    if (!evaluation.succeeded())
        return "Error: " + OrvaneCli::encodeUtf8(evaluation.failureText());
    return OrvaneCli::encodeUtf8(evaluation.result);
}

} // namespace

TEST(GuideTopics, EveryExampleEvaluates)
{
    for (const GuideTopic& topic : guideTopics())
        EXPECT_EQ(evaluated(topic.example).rfind("Error: ", 0), std::string::npos)
            << topic.title << ": " << topic.example << " gives " << evaluated(topic.example);
}

// "-2^2 is 4": every worked example in the texts gives the value it claims.
TEST(GuideTopics, EveryWorkedExampleGivesWhatItSays)
{
    const std::regex claim(R"((\S+) is (-?\d+(?:\.\d+)?))");
    int claims = 0;
    for (const GuideTopic& topic : guideTopics()) {
        const std::string text = topic.text;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), claim);
             match != std::sregex_iterator(); ++match, ++claims)
            EXPECT_EQ(evaluated((*match)[1]), (*match)[2]) << topic.title << ": " << match->str();
    }
    EXPECT_GE(claims, 10);
}

TEST(GuideTopics, TopicsAreTitledAndExplained)
{
    ASSERT_FALSE(guideTopics().empty());
    for (const GuideTopic& topic : guideTopics()) {
        EXPECT_STRNE(topic.title, "");
        EXPECT_STRNE(topic.example, "");
        EXPECT_STRNE(topic.text, "");
    }
    // A front end follows the angles with how it turns degree mode on.
    EXPECT_STREQ(guideTopics().back().title, "Angles");
}
