/*
 * Checks that a Tip stays hidden until Create, then shows as a frameless top-level window holding
 * its text, that moveTo changes its position but not its size, and that with DialogScript enabled
 * it shows the same way and records no message.
 */
#include "dialogs/DialogScript.h"
#include "../support/TestApp.h"
#include "dialogs/Tip.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// WithApp is a base, and bases are built before members, so the application exists before the
// graph widget that parents each Tip.
class TipTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override { graph.resize(400, 300); }
    QWidget graph;
};

TEST_F(TipTest, CreateShowsAFramelessTipAndMoveKeepsItsSize)
{
    Tip* tip = new Tip("P 850.0 T 12.3", &graph);
    EXPECT_FALSE(tip->isVisible());
    ASSERT_TRUE(tip->Create());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->isWindow());
    EXPECT_TRUE(tip->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(tip->text(), "P 850.0 T 12.3");
    const QSize size = tip->size();
    tip->moveTo(120, 80);
    EXPECT_EQ(tip->pos(), QPoint(120, 80));
    EXPECT_EQ(tip->size(), size);
    delete tip;
}

TEST_F(TipTest, WorksTheSameUnderAScript)
{
    DialogScript::enable();
    Tip tip("value", &graph);
    EXPECT_TRUE(tip.Create());
    EXPECT_TRUE(tip.isVisible());
    EXPECT_TRUE(DialogScript::messages().empty());
    DialogScript::disable();
}

} // namespace
