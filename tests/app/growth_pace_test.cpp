#include "tests/app/form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QTimer>

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <functional>

using generator::DrawBounds;

namespace {

constexpr QPoint InPicture{300, 200};
constexpr QPoint OnCheckBox1{670, 8};
constexpr int PaceSeconds = 2;

struct InputCase
{
    const char* name;
    std::function<void(CreatedForm&)> give;
    int runs;         // including the first picture, drawn before the pace was set
    bool stillOpen;
    bool firstBoxTicked;
};

class InputDuringAPacedRun : public testing::TestWithParam<InputCase>
{
};

// While a picture grows at its pace the window handles input at once: a new
// picture abandons the growing one, a close ends it without a picture, and
// the rest works as between pictures.
TEST_P(InputDuringAPacedRun, IsHandledAtOnce)
{
    CreatedForm created;
    created.form->Controller().SetViewing(controller::ViewingChoices{PaceSeconds, false, 10});
    bool given = false;
    created.random.onReseed = [&] {
        if (given)
            return;
        given = true;
        // Late enough that a click is no second press of a double click.
        QTimer::singleShot(QApplication::doubleClickInterval() + 100, created.form.get(),
                           [&] { GetParam().give(created); });
    };
    created.Click(InPicture);

    EXPECT_EQ(created.random.runs, GetParam().runs);
    EXPECT_EQ(created.form->isVisible(), GetParam().stillOpen);
    EXPECT_EQ(created.form->Controller().Finished().has_value(), GetParam().stillOpen);
    EXPECT_EQ(created.form->ExtraFormulaBox()->isChecked(), GetParam().firstBoxTicked);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, InputDuringAPacedRun,
    testing::Values(InputCase{"Click",
                              [](CreatedForm& form) {
                                  // The test's mouse clock runs on its own events only.
                                  QTest::mouseClick(form.form->windowHandle(), Qt::LeftButton, {}, InPicture,
                                                    QApplication::doubleClickInterval() + 100);
                              },
                              3, true, false},
                    InputCase{"Return", [](CreatedForm& form) { QTest::keyClick(form.form->ExtraFormulaBox(), Qt::Key_Return); }, 3, true, false},
                    InputCase{"F5", [](CreatedForm& form) { QTest::keyClick(form.form->ExtraFormulaBox(), Qt::Key_F5); }, 3, true, false},
                    InputCase{"CheckBoxClick", [](CreatedForm& form) { form.Click(OnCheckBox1); }, 2, true, true},
                    InputCase{"Escape", [](CreatedForm& form) { QTest::keyClick(form.form->ExtraFormulaBox(), Qt::Key_Escape); }, 2, false, false},
                    InputCase{"Close", [](CreatedForm& form) { form.form->close(); }, 2, false, false}),
    CaseName());

TEST(GrowthPace, AsFastAsPossibleHandlesNoInputDuringARun)
{
    CreatedForm created;
    bool given = false;
    created.random.onReseed = [&] {
        if (given)
            return;
        given = true;
        QTimer::singleShot(0, created.form.get(), [&] { created.form->close(); });
    };
    created.Click(InPicture);
    EXPECT_TRUE(created.form->Controller().Finished().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(!created.form->isVisible(), 10000);
}

} // namespace
