/*
 * Starts the Qt application, names it, and hands the command-line arguments (program name removed)
 * and the executable's directory to the main form, which it then shows.
 */
#include "Unit1.h"
#include "qt_editor_ui.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumbrix"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lumbrix"));

    QStringList args = QApplication::arguments();
    args.removeFirst();

    QtEditorUi ui;
    TForm1 form(ui, args, QApplication::applicationDirPath());
    // The seam is built before the form that takes it by reference, so its message boxes and
    // dialogs get the form as parent only now.
    ui.setParent(&form);
    form.show();
    return QApplication::exec();
}
