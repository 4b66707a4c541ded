#pragma once

#include "TSortGrid.h"
#include "editor_ui.h"

#include <QMainWindow>

#include <array>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;
class TForm2;

// The packet editor's main window. The whole document lives in StringGrid1:
// row 0 holds the titles, every further row one entry with its TPack attached
// to column 0; column 1 is the status, 2 the file name, 3 the length, and 4
// and up the header columns.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // programDir is where lbxsfx.dat is looked for; args are the command-line
    // arguments after the program name.
    TForm1(EditorUi& ui, const QStringList& args, const QString& programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // Column positions every routine relies on.
    static constexpr int kStatusCol = 1;
    static constexpr int kFileCol = 2;
    static constexpr int kLenCol = 3;
    static constexpr int kFirstHeaderCol = 4;

    // Document state.
    std::string packetfile;  // current packet; empty while unnamed
    std::string lastfile;    // last file added; Add and Extract start in its directory
    bool saved = true;       // no unsaved changes
    std::vector<std::string> tempfiles; // viewing copies, removed with the window
    std::string viewDirectory; // this run's private directory for viewing copies; made on the first View

    // Start-up and refresh.
    void FormCreate(const QStringList& args);
    void clearpack();
    void numrows();
    void optgrid();
    void UpdateScreen();
    void setbuttons();
    static void togglebutton(QAction* item, QToolButton* button, bool enabled);

    // Loading and importing.
    bool Loadfile(const std::string& path);
    void setheader(int row, const std::string& key, const std::string& value);
    void Import1Click();

    // Opening and saving.
    bool Savefile(const std::string& path, bool sfx);
    bool oktoquit();
    void OpenFileClick();
    void SaveFileClick();
    void SaveAsClick();
    void MakeSfx1Click();
    void NewFileClick();
    void Exit1Click();
    bool FormCloseQuery();

    // Entry commands and viewing.
    void AddFileClick();
    void DeleteFileClick();
    void ExtractFileClick();
    void ViewClick();
    void StringGrid1Click();
    void FormDestroy();

    // Header columns.
    void Addheader(int ACol);
    bool headername(std::string& name);
    void deleteheader(int ACol);
    void NewHeader1Click();
    void RenameHeader1Click();
    void DeleteHeader1Click();
    bool StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1CellEdited(int ACol, int ARow);

    // Window and grid events.
    void newStringGriddimensions();
    void StringGrid1RowMoved(int FromIndex, int ToIndex);
    void StringGrid1ColumnMoved(int FromIndex, int ToIndex);
    void StringGrid1EndSort(int Col);
    void resizeEvent(QResizeEvent* event) override; // the window's resize handler

    QString captionFor() const;
    const QString& programDir() const { return programDir_; }
    EditorUi& ui() { return ui_; }

    // Components.
    TSortGrid* StringGrid1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    std::array<QLabel*, 2> StatusBar1 = {nullptr, nullptr};
    TForm2* Form2 = nullptr;

    FileDialogState OpenDialog1;
    FileDialogState SaveDialog1;

    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Import1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* MakeSfx1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Extract1 = nullptr;
    QAction* Add1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* View1 = nullptr;
    QAction* Content1 = nullptr;
    QAction* About1 = nullptr;
    QAction* NewHeader1 = nullptr;
    QAction* RenameHeader1 = nullptr;
    QAction* DeleteHeader1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* ToolButton1 = nullptr; // New
    QToolButton* ToolButton4 = nullptr; // Open
    QToolButton* Import = nullptr;
    QToolButton* ToolButton5 = nullptr; // Save
    QToolButton* ToolButton6 = nullptr; // Save As
    QToolButton* ToolButton2 = nullptr; // Add
    QToolButton* ToolButton3 = nullptr; // Extract
    QToolButton* ToolButton7 = nullptr; // Delete
    QToolButton* ToolButton8 = nullptr; // View
    QMenu* PopupMenu1 = nullptr;

protected:
    // Closing the window asks about unsaved changes first (FormCloseQuery).
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void createMenus();
    void createToolBars();
    void bindCommands();
    TPack* currentEntry() const;
    void addFile(const std::string& path);
    bool isDocumentSource(const std::string& path) const;
    // Writes the document (after the self-extractor when sfx) to target
    // through a temporary file; false with the system's reason otherwise.
    bool writeDocument(const std::string& target, bool sfx, std::string& reason);
    bool saveFromPrompt();
    // True when an entry to be written has a value in a column whose title
    // is no key, so the save would have to leave that value out.
    bool hasValuesWithoutKey() const;

    EditorUi& ui_;
    QString programDir_;
};

inline constexpr const char* kCaptionPrefix = "Lumbrix V0.3 beta 1 - ";
