/*
 * Builds a fixed-size modal dialog that asks for a header name, using an editable combo box
 * preloaded with common names and Ok and Cancel buttons. Ok ends the dialog with kOk, and Cancel
 * or a bare Esc ends it with kCancel. Each time it is shown, it centres itself on its screen,
 * focuses the combo box and selects its text.
 */
#include "Unit2.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

// The flags give a fixed-size window whose title bar has only a title and a close box, with no
// minimize or maximize. Children are placed at absolute positions inside 191x87.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Enter Header Name:"));
    setFixedSize(191, 87);

    Label1 = new QLabel(QStringLiteral("Enter new Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(56, 8);
    Label1->adjustSize();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(23, 24, 145, 21);
    ComboBox1->setEditable(true);
    // Enter confirms the dialog; it must not grow the list with what was typed.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The box stays editable, so any text can be entered besides these names.
    ComboBox1->addItems({QStringLiteral("Info"), QStringLiteral("Customer"), QStringLiteral("Carline"),
                         QStringLiteral("Modellyear"), QStringLiteral("Release"), QStringLiteral("Partnumber"),
                         QStringLiteral("DrawingDate")});

    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 56, 75, 25);
    // As the default button, Ok is activated by Enter in the combo box.
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    Button2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(104, 56, 75, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);
}

void TForm2::Button1Click() { done(kOk); }

// kCancel is -1, which differs from the 0 that QDialog::reject gives when the title bar's close
// box is used.
void TForm2::Button2Click() { done(kCancel); }

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred on the screen rather than over the main window.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Selecting all of the preset text means the first key typed replaces it.
    ComboBox1->setFocus(Qt::OtherFocusReason);
    ComboBox1->lineEdit()->selectAll();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Esc is the Cancel button's key, with its result.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button emits clicked and so runs Button2Click. Returning here keeps
        // QDialog's own Esc handling from rejecting with 0 instead.
        Button2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
