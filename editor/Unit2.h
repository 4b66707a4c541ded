#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The header-name dialog: one editable box with the usual header names. It is
// made once with the main window and reused; callers set the box's text before
// each use. Ok ends it with 1, Cancel (and Esc) with -1; the title bar's close
// box gives QDialog's ordinary rejection.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = -1;

    explicit TForm2(QWidget* parent = nullptr);

    void Button1Click();
    void Button2Click();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
