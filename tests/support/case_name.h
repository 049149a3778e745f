#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a table after its `name` field, for the test's name in
// GoogleTest's output and in ctest's list: the last argument of
// INSTANTIATE_TEST_SUITE_P. The names are fixed words, so the list is the
// same from one build to the next.
struct CaseName
{
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& test) const
    {
        return std::string(test.param.name);
    }
};
