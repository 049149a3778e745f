#include "form_fixture.h"
#include "timage.h"

#include <QCheckBox>

#include "case_name.h"

#include <gtest/gtest.h>

namespace {

struct OptionsCase
{
    const char* name;
    bool extraFormula;
    bool intensify;
    int repaints;
};

void PrintTo(const OptionsCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RunWithOptions : public testing::TestWithParam<OptionsCase>
{
};

TEST_P(RunWithOptions, RepaintsAfterEveryEvenFrameAndDrawsWithTheTickedOptions)
{
    const OptionsCase& options = GetParam();
    CreatedForm created;
    created.form->CheckBox1->setChecked(options.extraFormula);
    created.form->CheckBox2->setChecked(options.intensify);
    created.picturePaints->paints = 0;

    created.Click({100, 100});

    EXPECT_EQ(created.random.runs, 2);
    EXPECT_EQ(created.picturePaints->paints, options.repaints);
    EXPECT_EQ(created.random.bounds, DrawBounds({options.extraFormula, options.intensify}));
}

INSTANTIATE_TEST_SUITE_P(Options, RunWithOptions,
                         testing::Values(OptionsCase{"Neither", false, false, 751},
                                         OptionsCase{"ExtraFormula", true, false, 751},
                                         OptionsCase{"Intensify", false, true, 1501},
                                         OptionsCase{"Both", true, true, 1501}),
                         CaseName());

TEST(RunOptions, AreReadAtTheStartOfARunOnly)
{
    CreatedForm created;
    // Tick both boxes in the middle of the next run.
    created.picturePaints->onPaint = [&] {
        created.form->CheckBox1->setChecked(true);
        created.form->CheckBox2->setChecked(true);
    };
    created.picturePaints->paints = 0;
    created.Click({100, 100});
    EXPECT_EQ(created.picturePaints->paints, 751);
    EXPECT_EQ(created.random.bounds, DrawBounds({false, false}));

    created.picturePaints->onPaint = nullptr;
    created.picturePaints->paints = 0;
    created.Click({100, 100});
    EXPECT_EQ(created.picturePaints->paints, 1501);
    EXPECT_EQ(created.random.bounds, DrawBounds({true, true}));
}

} // namespace
