// The main window's components: grid, progress bar, status bar, menus, tool
// bars and the grid's context menu, and the binding of their events.
#include "Unit1.h"

#include "text_codec.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The action is parented to owner, so it is deleted with it. Its object name is set to the given
// name.
QAction* makeAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A text-only button that runs its menu item's command and follows its
// enabled state. It shows the item's caption without the mnemonic marker:
// the buttons' own mnemonics would clash ("&Add..." and "Save &As...").
QToolButton* makeButton(QToolBar* bar, QAction* item, const char* name, QSize size)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    // iconText is what a text-only tool button shows. Stripping every '&' turns "Save &As..." into
    // "Save As...", so the bar gains no mnemonics of its own.
    item->setIconText(QString(item->text()).remove(QLatin1Char('&')));
    // With a default action, the button takes the action's icon text and enabled state and
    // triggers it on click. Enabling or disabling the menu item therefore updates the button too.
    button->setDefaultAction(item);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFixedSize(size);
    bar->addWidget(button);
    return button;
}

} // namespace

// Builds the central panel with the grid stacked above the progress bar, no margins or spacing
// between them, then the two-label status bar. The calls at the end must keep their order.
// createMenus hands the popup menu to StringGrid1, so the grid must already exist. createToolBars
// wraps the actions that createMenus made. bindCommands needs both the actions and the grid.
void TForm1::createComponents()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    StringGrid1 = new TSortGrid(panel);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    layout->addWidget(StringGrid1);

    ProgressBar1 = new QProgressBar(panel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar runs from 0 to 100, so callers set a percentage, e.g. 50 for half done.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setFixedHeight(20);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1);
    setCentralWidget(panel);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setFixedHeight(19);
    statusBar()->setSizeGripEnabled(false);
    // Panel 0 holds the size text at a fixed 160 pixels. Panel 1, added with stretch 1, takes the
    // rest of the width for the file path. StringGrid1Click writes both.
    StatusBar1[0] = new QLabel(QStringLiteral("Size"), statusBar());
    StatusBar1[0]->setObjectName(QStringLiteral("StatusBar1Panel0"));
    StatusBar1[0]->setFixedWidth(160);
    StatusBar1[1] = new QLabel(QStringLiteral("File"), statusBar());
    StatusBar1[1]->setObjectName(QStringLiteral("StatusBar1Panel1"));
    statusBar()->addWidget(StatusBar1[0]);
    statusBar()->addWidget(StatusBar1[1], 1);

    createMenus();
    createToolBars();
    bindCommands();
}

// Creates every action before the menus that list them. Content1 and About1 start disabled and
// show greyed out. "E&xit" and "E&xtract" share the x mnemonic but sit in different menus, so
// neither menu has a clash.
void TForm1::createMenus()
{
    New1 = makeAction(this, "New1", QStringLiteral("&New"));
    Open1 = makeAction(this, "Open1", QStringLiteral("&Open..."));
    Import1 = makeAction(this, "Import1", QStringLiteral("&Import..."));
    Save1 = makeAction(this, "Save1", QStringLiteral("&Save"));
    SaveAs1 = makeAction(this, "SaveAs1", QStringLiteral("Save &As..."));
    MakeSfx1 = makeAction(this, "MakeSfx1", QStringLiteral("Make S&fx..."));
    Exit1 = makeAction(this, "Exit1", QStringLiteral("E&xit"));
    Extract1 = makeAction(this, "Extract1", QStringLiteral("E&xtract"));
    Add1 = makeAction(this, "Add1", QStringLiteral("&Add..."));
    Delete1 = makeAction(this, "Delete1", QStringLiteral("&Delete"));
    View1 = makeAction(this, "View1", QStringLiteral("&View"));
    Content1 = makeAction(this, "Content1", QStringLiteral("&Content..."));
    About1 = makeAction(this, "About1", QStringLiteral("&About Lumbrix..."));
    Content1->setEnabled(false);
    About1->setEnabled(false);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addActions({New1, Open1, Import1});
    file->addSeparator();
    file->addActions({Save1, SaveAs1, MakeSfx1});
    file->addSeparator();
    file->addAction(Exit1);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Edit1"));
    edit->addActions({Extract1, Add1, Delete1, View1});

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addActions({Content1, About1});

    NewHeader1 = makeAction(this, "NewHeader1", QStringLiteral("&Add Header"));
    RenameHeader1 = makeAction(this, "RenameHeader1", QStringLiteral("&Rename Header"));
    DeleteHeader1 = makeAction(this, "DeleteHeader1", QStringLiteral("&Delete Header"));
    Cut1 = makeAction(this, "Cut1", QStringLiteral("C&ut"));
    Copy1 = makeAction(this, "Copy1", QStringLiteral("&Copy"));
    Paste1 = makeAction(this, "Paste1", QStringLiteral("&Paste"));
    // The popup menu is owned by the window and given to the grid along with its six actions.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({NewHeader1, RenameHeader1, DeleteHeader1});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Cut1, Copy1, Paste1});
    StringGrid1->setPopupMenu(PopupMenu1);
}

// Two movable, floatable bars at the top: file commands on 62x21 buttons and edit commands on
// 46x21 ones. MakeSfx1, Exit1, Content1 and About1 get no button.
void TForm1::createToolBars()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(true);
    ToolBar1->setFloatable(true);
    const QSize wide(62, 21);
    ToolButton1 = makeButton(ToolBar1, New1, "ToolButton1", wide);
    ToolButton4 = makeButton(ToolBar1, Open1, "ToolButton4", wide);
    Import = makeButton(ToolBar1, Import1, "Import", wide);
    // An empty widget of fixed width leaves an 8-pixel blank between the New/Open/Import group and
    // the Save group.
    auto* gap = new QWidget(ToolBar1);
    gap->setFixedWidth(8);
    ToolBar1->addWidget(gap);
    ToolButton5 = makeButton(ToolBar1, Save1, "ToolButton5", wide);
    ToolButton6 = makeButton(ToolBar1, SaveAs1, "ToolButton6", wide);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(true);
    ToolBar2->setFloatable(true);
    const QSize narrow(46, 21);
    ToolButton2 = makeButton(ToolBar2, Add1, "ToolButton2", narrow);
    ToolButton3 = makeButton(ToolBar2, Extract1, "ToolButton3", narrow);
    ToolButton7 = makeButton(ToolBar2, Delete1, "ToolButton7", narrow);
    ToolButton8 = makeButton(ToolBar2, View1, "ToolButton8", narrow);
    addToolBar(Qt::TopToolBarArea, ToolBar2);
}

// Each lambda drops the triggered signal's checked flag and calls the handler with no arguments.
// Because this is passed as the context object, Qt disconnects these when the window is destroyed.
// A double click on the grid runs the same ViewClick as the View menu item.
void TForm1::bindCommands()
{
    connect(Import1, &QAction::triggered, this, [this] { Import1Click(); });
    connect(NewHeader1, &QAction::triggered, this, [this] { NewHeader1Click(); });
    connect(RenameHeader1, &QAction::triggered, this, [this] { RenameHeader1Click(); });
    connect(DeleteHeader1, &QAction::triggered, this, [this] { DeleteHeader1Click(); });
    connect(Add1, &QAction::triggered, this, [this] { AddFileClick(); });
    connect(Delete1, &QAction::triggered, this, [this] { DeleteFileClick(); });
    connect(Extract1, &QAction::triggered, this, [this] { ExtractFileClick(); });
    connect(View1, &QAction::triggered, this, [this] { ViewClick(); });
    connect(New1, &QAction::triggered, this, [this] { NewFileClick(); });
    connect(Open1, &QAction::triggered, this, [this] { OpenFileClick(); });
    connect(Save1, &QAction::triggered, this, [this] { SaveFileClick(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAsClick(); });
    connect(MakeSfx1, &QAction::triggered, this, [this] { MakeSfx1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });

    // The grid uses the returned value to allow or refuse moving the current cell.
    StringGrid1->onSelectCell = [this](int col, int row) { return StringGrid1SelectCell(col, row); };
    StringGrid1->onClick = [this] { StringGrid1Click(); };
    StringGrid1->onDblClick = [this] { ViewClick(); };
    StringGrid1->onEndSort = [this](int col) { StringGrid1EndSort(col); };
    StringGrid1->onRowMoved = [this](int from, int to) { StringGrid1RowMoved(from, to); };
    StringGrid1->onColumnMoved = [this](int from, int to) { StringGrid1ColumnMoved(from, to); };
    StringGrid1->onCellEdited = [this](int col, int row) { StringGrid1CellEdited(col, row); };
    // Row number with its record, status, file name and length stay in front.
    StringGrid1->setLockedColumns(kFirstHeaderCol);
}

// Row 0 is the title row, which sorting and row moves keep in place. Only header columns of data
// rows can be selected. For example, (kFirstHeaderCol, 0) and (kFirstHeaderCol - 1, 1) are both
// refused, while (kFirstHeaderCol, 1) is accepted.
bool TForm1::StringGrid1SelectCell(int ACol, int ARow) { return ARow >= 1 && ACol >= kFirstHeaderCol; }

void TForm1::StringGrid1Click()
{
    // With no current entry, the file panel shows a prompt and the size panel is cleared. An entry
    // whose offset is 0 shows its sourcefile path; any other entry shows its filename.
    const TPack* entry = currentEntry();
    if (entry != nullptr) {
        StatusBar1[1]->setText(pathText(entry->offset == 0 ? entry->sourcefile : entry->filename));
        StatusBar1[0]->setText(QStringLiteral("Size: ") + QString::number(entry->len));
    } else {
        StatusBar1[1]->setText(QStringLiteral("Select list entry"));
        StatusBar1[0]->clear();
    }
    // Runs in both branches, so the button states follow every change of selection.
    setbuttons();
}

// A manual row move and the end of a sort both call numrows, so every change of row order ends in
// the same step.
void TForm1::StringGrid1RowMoved(int, int) { numrows(); }

void TForm1::StringGrid1EndSort(int) { numrows(); }

// Header columns are written in their grid order, so a move is a change the
// user must be asked about before it is thrown away.
void TForm1::StringGrid1ColumnMoved(int, int)
{
    saved = false;
    setbuttons();
}

// The base handler runs first so the window has its new size before the column widths are checked.
void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    newStringGriddimensions();
}

// Raises any column narrower than 12 pixels to 12 and leaves wider ones alone; for example, widths
// 5 and 40 become 12 and 40. The header allows sections down to 1 pixel, so a column dragged
// narrower stays that way until the next resize.
void TForm1::newStringGriddimensions()
{
    for (int c = 0; c < StringGrid1->colCount(); ++c) {
        if (StringGrid1->colWidth(c) < 12) {
            StringGrid1->setColWidth(c, 12);
        }
    }
}
