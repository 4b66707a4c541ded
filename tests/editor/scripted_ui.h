/*
 * Stands in for the editor's user interface with a queue of expected calls. Tests chain expect*
 * calls to append steps. Each overridden UI call pops the front step, checks its kind, and for
 * message, error, confirm and opener steps also checks its text, then answers from that step. A
 * mismatch or an empty queue records a non-fatal failure and falls back to a fixed answer, so the
 * code under test keeps running. Shown texts and opener paths are also recorded in call order, and
 * steps still queued at destruction are each reported as failures.
 */
#pragma once

#include "editor_ui.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// The editor's seam for tests: every call must match the next expected step
// of the script, and a script that is not used up fails the test.
class ScriptedUi : public EditorUi {
public:
    using FileAction = std::function<bool(FileDialogState&)>;
    using DialogAction = std::function<int(QDialog&)>;

    // Each leftover step yields its own failure with its kind and expected text; file and dialog
    // steps print an empty text.
    ~ScriptedUi() override
    {
        for (const Step& step : script_) {
            ADD_FAILURE() << "expected call never came: " << describe(step);
        }
    }

    // Each expect* method returns *this so steps can be chained, and steps are matched strictly in
    // the order they were added.
    ScriptedUi& expectMessage(const QString& text) { return push(makeStep(Kind::Message, text)); }
    ScriptedUi& expectError(const QString& text) { return push(makeStep(Kind::Error, text)); }
    // withCancel is compared with the caller's flag when the confirm arrives; answer is what
    // confirm then returns.
    ScriptedUi& expectConfirm(const QString& text, bool withCancel, Answer answer)
    {
        Step step = makeStep(Kind::Confirm, text);
        step.withCancel = withCancel;
        step.answer = answer;
        return push(step);
    }
    // File-dialog steps carry no text and next never compares the dialog title for them, so
    // checking the title is left to the action, as choose and cancel do.
    ScriptedUi& expectOpen(FileAction action)
    {
        Step step = makeStep(Kind::Open, {});
        step.file = std::move(action);
        return push(step);
    }
    ScriptedUi& expectSave(FileAction action)
    {
        Step step = makeStep(Kind::Save, {});
        step.file = std::move(action);
        return push(step);
    }
    ScriptedUi& expectDialog(DialogAction action)
    {
        Step step = makeStep(Kind::Dialog, {});
        step.dialog = std::move(action);
        return push(step);
    }
    // The path is stored as the step's text and must equal, character for character, the path the
    // opener receives.
    ScriptedUi& expectOpener(const std::string& path, int result)
    {
        Step step = makeStep(Kind::Opener, QString::fromStdString(path));
        step.result = result;
        return push(step);
    }

    // The next opener call, for whatever path, gets this result; the path is
    // still recorded in opened().
    ScriptedUi& expectOpenerResult(int result)
    {
        // An empty text together with anyText makes next skip the text comparison.
        Step step = makeStep(Kind::Opener, {});
        step.anyText = true;
        step.result = result;
        return push(step);
    }

    // True once every step has been consumed, whether it matched or not, since next pops a step
    // even on a mismatch.
    bool done() const { return script_.empty(); }
    // Every text shown, in order.
    const std::vector<QString>& shown() const { return shown_; }
    // Every path handed to the opener, in order.
    const std::vector<std::string>& opened() const { return opened_; }

    void message(const QString& text) override { showText(Kind::Message, text); }
    void error(const QString& text) override { showText(Kind::Error, text); }

    // The text is recorded before matching, so shown() also lists confirms that failed to match.
    // On a failed match the answer is Cancel when a cancel button was offered, otherwise No.
    Answer confirm(const QString& text, bool withCancel) override
    {
        shown_.push_back(text);
        Step step;
        if (!next(Kind::Confirm, text, step)) {
            return withCancel ? Answer::Cancel : Answer::No;
        }
        // A mismatch in withCancel is only reported; the scripted answer is still returned.
        EXPECT_EQ(step.withCancel, withCancel) << text.toStdString();
        return step.answer;
    }

    bool executeOpen(FileDialogState& dialog) override { return runFile(Kind::Open, dialog); }
    bool executeSave(FileDialogState& dialog) override { return runFile(Kind::Save, dialog); }

    // A failed match answers as if the dialog had been rejected, and no action is run.
    int execDialog(QDialog& dialog) override
    {
        Step step;
        if (!next(Kind::Dialog, {}, step)) {
            return QDialog::Rejected;
        }
        return step.dialog(dialog);
    }

    // The path is recorded before matching; a failed match returns 42, the same value as the Step
    // default for result.
    int openWithDesktop(const std::string& path) override
    {
        opened_.push_back(path);
        Step step;
        if (!next(Kind::Opener, QString::fromStdString(path), step)) {
            return 42;
        }
        return step.result;
    }

private:
    // Tags each step with the UI call it expects; name turns a tag into the text used in failure
    // messages.
    enum class Kind { Message, Error, Confirm, Open, Save, Dialog, Opener };

    // One expected call. Only the fields that belong to its kind are set: withCancel and answer
    // for Confirm, file for Open and Save, dialog for Dialog, and result and anyText for Opener.
    struct Step {
        Kind kind = Kind::Message;
        QString text;
        bool withCancel = false;
        Answer answer = Answer::Cancel;
        FileAction file;
        DialogAction dialog;
        int result = 42;
        bool anyText = false;
    };

    static Step makeStep(Kind kind, const QString& text)
    {
        Step step;
        step.kind = kind;
        step.text = text;
        return step;
    }

    static const char* name(Kind kind)
    {
        switch (kind) {
        case Kind::Message: return "message";
        case Kind::Error: return "error";
        case Kind::Confirm: return "confirm";
        case Kind::Open: return "open dialog";
        case Kind::Save: return "save dialog";
        case Kind::Dialog: return "modal dialog";
        case Kind::Opener: return "opener";
        }
        // Reached only for a value outside the listed enumerators.
        return "?";
    }

    static std::string describe(const Step& step)
    {
        return std::string(name(step.kind)) + " '" + step.text.toStdString() + "'";
    }

    ScriptedUi& push(const Step& step)
    {
        script_.push_back(step);
        return *this;
    }

    // Pops the front step into out whether or not it matches, so a wrong call uses up the step it
    // was compared with and later calls meet the following steps instead of stalling on it.
    bool next(Kind kind, const QString& text, Step& out)
    {
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected " << name(kind) << " '" << text.toStdString() << "'";
            return false;
        }
        out = script_.front();
        script_.pop_front();
        if (out.kind != kind) {
            ADD_FAILURE() << "expected " << describe(out) << ", got " << name(kind) << " '" << text.toStdString() << "'";
            return false;
        }
        // Texts are compared for message, error, confirm and opener steps unless anyText is set. A
        // text mismatch is only reported, and true is still returned so the step's answer is used.
        if (kind != Kind::Open && kind != Kind::Save && kind != Kind::Dialog && !out.anyText) {
            EXPECT_EQ(out.text.toStdString(), text.toStdString());
        }
        return true;
    }

    // Message and error return nothing, so the match result needs no handling beyond the failure
    // next already records.
    void showText(Kind kind, const QString& text)
    {
        shown_.push_back(text);
        Step step;
        next(kind, text, step);
    }

    // The title is passed only for the failure message. A failed match leaves the dialog state
    // untouched and returns false, the same as a cancelled dialog.
    bool runFile(Kind kind, FileDialogState& dialog)
    {
        Step step;
        if (!next(kind, dialog.title, step)) {
            return false;
        }
        return step.file(dialog);
    }

    // The front is the next expected call, and push appends at the back.
    std::deque<Step> script_;
    std::vector<QString> shown_;
    std::vector<std::string> opened_;
};

// Answers a file dialog with the given names, after checking its title.
inline ScriptedUi::FileAction choose(const QString& title, const QStringList& files)
{
    // fileName gets the first chosen file, or an empty string when the list is empty. Returning
    // true reports the dialog as accepted.
    return [title, files](FileDialogState& dialog) {
        EXPECT_EQ(dialog.title.toStdString(), title.toStdString());
        dialog.files = files;
        dialog.fileName = files.isEmpty() ? QString() : files.first();
        return true;
    };
}

// Returns false so the editor sees a cancelled dialog, without any of its fields being set.
inline ScriptedUi::FileAction cancel(const QString& title)
{
    return [title](FileDialogState& dialog) {
        EXPECT_EQ(dialog.title.toStdString(), title.toStdString());
        return false;
    };
}
