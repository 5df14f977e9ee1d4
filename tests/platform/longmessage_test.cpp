// A message text longer than a screen (a report of a thousand lines) shows
// whole in a scrolling area of the box, with the box's buttons.
#include "MessageBox.h"
#include "../app/ShellTestSupport.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(LongMessage, ScrollsWithTheWholeTextAndAnswersWithTheButton)
{
    EnsureQtApp();
    plat::SetMessageBoxHook({});
    QString text = QStringLiteral("\r\nheader:\r\n");
    for (int i = 0; i < 1081; ++i)
        text += QStringLiteral("%1:(a)  (b)\r\n").arg(i);

    QString shown;
    bool scrolls = false;
    // Once the modal loop runs.
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        auto* area = w->findChild<QPlainTextEdit*>();
        if (!area) {
            ADD_FAILURE() << "no scrolling area";
            w->close();
            return;
        }
        shown = area->toPlainText();
        scrolls = area->verticalScrollBar()->maximum() > 0;
        EXPECT_LT(w->height(), 1000) << "the box fits on a screen";
        w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(plat::ShowMessageBox(nullptr, text, QStringLiteral("Error"), plat::MbOkCancel), plat::IdCancel);
    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(scrolls);
}

}  // namespace
