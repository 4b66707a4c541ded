/*
 * Tests the header-name dialog TForm2 on its own. It checks the dialog's fixed caption, size and
 * label, its editable combo box with seven preset names, and its two buttons. It also checks that
 * Ok, Cancel, Return and Escape each close the dialog with the matching result.
 */
#include "Unit2.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(HeaderNameDialog, HasItsCaptionListAndButtons)
{
    TForm2 dialog;
    EXPECT_EQ(dialog.objectName().toStdString(), "Form2");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Enter Header Name:");
    EXPECT_EQ(dialog.size(), QSize(191, 87));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.Label1->text().toStdString(), "Enter new Name");
    EXPECT_EQ(dialog.ComboBox1->geometry(), QRect(23, 24, 145, 21));
    EXPECT_TRUE(dialog.ComboBox1->isEditable());
    QStringList items;
    for (int i = 0; i < dialog.ComboBox1->count(); ++i) {
        items << dialog.ComboBox1->itemText(i);
    }
    EXPECT_EQ(items.join(QLatin1Char(',')).toStdString(),
              "Info,Customer,Carline,Modellyear,Release,Partnumber,DrawingDate");
    EXPECT_EQ(dialog.Button1->text().toStdString(), "&Ok");
    // As the default button, Ok also receives the Return pressed in the combo's line edit.
    EXPECT_TRUE(dialog.Button1->isDefault());
    EXPECT_EQ(dialog.Button2->text().toStdString(), "&Cancel");
}

TEST(HeaderNameDialog, EndsWithTheResultOfItsKeyOrButton)
{
    using Press = std::function<void(TForm2&)>;
    const std::vector<std::pair<Press, int>> cases = {
        {[](TForm2& d) { d.Button1->click(); }, TForm2::kOk},
        {[](TForm2& d) { d.Button2->click(); }, TForm2::kCancel},
        {[](TForm2& d) { QTest::keyClick(d.ComboBox1->lineEdit(), Qt::Key_Return); }, TForm2::kOk},
        {[](TForm2& d) { QTest::keyClick(d.ComboBox1->lineEdit(), Qt::Key_Escape); }, TForm2::kCancel},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        TForm2 dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // Focus may sit on the combo box or on its line edit, depending on the platform.
        EXPECT_TRUE(dialog.focusWidget() == dialog.ComboBox1 || dialog.focusWidget() == dialog.ComboBox1->lineEdit());
        // Text is typed before each ending, so confirming with Return or Ok does so with unlisted
        // text in the box.
        dialog.ComboBox1->setCurrentText(QStringLiteral("Typed"));
        cases[i].first(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // Each way of ending the dialog hides it and sets result() to kOk or kCancel.
        EXPECT_EQ(dialog.result(), cases[i].second);
        // Confirming never adds the typed text to the list.
        EXPECT_EQ(dialog.ComboBox1->count(), 7);
    }
}

} // namespace
