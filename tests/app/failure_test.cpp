/*
 * Makes the random source throw during a run, after a click and during creation, and checks that
 * the message box shows the exception's text and the window stays usable.
 */
#include "tests/app/form_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(HandlerFailure, IsShownUnderTheApplicationTitleAndTheProgramGoesOn)
{
    CreatedForm created;
    created.random.failing = true;
    ShownMessage shown;
    // Queued before the click, which doesn't return until the modal box is closed.
    AnswerNextMessageBox(shown);

    created.Click({100, 100});

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    EXPECT_EQ(shown.text, QStringLiteral("no random numbers left"));
    EXPECT_TRUE(created.form->isVisible());

    created.random.failing = false;
    // Reseed counts failing runs too, so the count is read afresh.
    const int runs = created.random.runs;
    created.Click({100, 100});
    EXPECT_EQ(created.random.runs, runs + 1);
}

TEST(HandlerFailure, DuringCreationIsShownAndCreationFinishes)
{
    QuickRandom random;
    random.failing = true;
    TForm1 form(random);
    ShownMessage shown;
    AnswerNextMessageBox(shown);

    form.AfterConstruction();

    EXPECT_EQ(shown.title, QStringLiteral("Selvanto"));
    EXPECT_EQ(shown.text, QStringLiteral("no random numbers left"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Form1, &form);
}

} // namespace
