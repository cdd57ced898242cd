// The completing combo box: the first matching item fills the field, the
// caret stays after what was typed, Backspace does not complete at once,
// Enter stays in the box.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "controls/pickers/dict_combo_box.h"

TEST(DictComboBox, CompletesFromItsItemsAndKeepsTheCaret) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* combo = new CDictComboBox(&dialog);
    combo->addItems({"Cotton", "Corduroy"});
    layout->addWidget(combo);
    combo->lineEdit()->clear();
    QLineEdit* edit = combo->lineEdit();

    QTest::keyClick(edit, Qt::Key_C, Qt::NoModifier);   // a lower-case c: any case matches
    EXPECT_EQ(edit->text(), "Cotton");
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_FALSE(edit->hasSelectedText());
    combo->hidePopup();

    // A further character goes in at the caret, before the completed rest,
    // and the whole text is searched again: no item begins with "Crotton".
    QTest::keyClick(edit, Qt::Key_R, Qt::NoModifier);
    EXPECT_EQ(edit->text(), "Crotton");
    EXPECT_EQ(edit->cursorPosition(), 2);
    combo->hidePopup();

    // Backspace shortens without completing; text nothing begins with stays.
    edit->setText("Cox");
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(edit->text(), "Co");
    edit->clear();
    QTest::keyClicks(edit, "Lin");
    EXPECT_EQ(edit->text(), "Lin");

    // Enter is taken by the box, not by the dialog.
    QTest::keyClick(edit, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isHidden() || dialog.result() != QDialog::Accepted);
}
