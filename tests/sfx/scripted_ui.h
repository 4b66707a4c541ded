/*
 * Stands in for the user interface in tests. A test queues the dialogs it expects with the expect
 * calls, which return the object so they can be chained, and then runs the command. Each UiSeam
 * call is answered from script_ in queue order. Every call goes through next, which takes the
 * front entry off and fails the test if its kind is wrong or the queue is empty. The destructor
 * fails the test for any entries left over, and message texts and opened paths are recorded in
 * shown and opened whether or not they were expected.
 */
#pragma once

#include "ui_seam.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Lets gtest print both sides when the EXPECT_EQ on settings in saveFile fails.
inline std::ostream& operator<<(std::ostream& os, const SaveDialogSettings& s)
{
    return os << "{title \"" << s.title << "\", filter \"" << s.filter << "\", initialDir \"" << s.initialDir
              << "\", fileName \"" << s.fileName << "\"}";
}

// Answers the form's dialogs from a script written before the command runs.
// Every call must be the next one expected; a call that is not, and an
// expected call that never comes, fail the test. Every text shown is kept.
class ScriptedUi : public UiSeam {
public:
    using Hook = std::function<void()>;

    ~ScriptedUi() override
    {
        for (const Expected& e : script_) {
            ADD_FAILURE() << "expected " << e.describe() << ", which never came";
        }
    }

    // The hook runs inside message after the text is checked, so a test can act while the command
    // waits on the dialog.
    ScriptedUi& expectMessage(const std::string& text, Hook during = {})
    {
        script_.push_back({Kind::Message, text, {}, {}, 0, std::move(during)});
        return *this;
    }
    ScriptedUi& expectSaveFile(const SaveDialogSettings& settings, std::optional<std::string> answer)
    {
        script_.push_back({Kind::SaveFile, {}, settings, std::move(answer), 0, {}});
        return *this;
    }
    ScriptedUi& expectDirectory(std::optional<std::string> answer)
    {
        script_.push_back({Kind::Directory, {}, {}, std::move(answer), 0, {}});
        return *this;
    }
    ScriptedUi& expectOpen(int result)
    {
        script_.push_back({Kind::Open, {}, {}, {}, result, {}});
        return *this;
    }

    bool done() const { return script_.empty(); }

    std::vector<std::string> shown;   // every message text, in order
    std::vector<std::string> opened;  // every path given to the opener

    void message(const std::string& text) override
    {
        // The text is recorded before the check, so shown also holds texts that failed the test.
        shown.push_back(text);
        if (auto e = next(Kind::Message, "message \"" + text + "\"")) {
            EXPECT_EQ(text, e->text);
            if (e->during) {
                e->during();
            }
        }
    }
    std::optional<std::string> saveFile(const SaveDialogSettings& settings) override
    {
        auto e = next(Kind::SaveFile, "save dialog");
        // A wrong or surplus call is answered as if the dialog had been cancelled.
        if (!e) {
            return std::nullopt;
        }
        EXPECT_EQ(settings, e->settings);
        return e->answer;
    }
    std::optional<std::string> chooseDirectory() override
    {
        auto e = next(Kind::Directory, "directory dialog");
        return e ? e->answer : std::nullopt;
    }
    int openWithShell(const std::string& path) override
    {
        opened.push_back(path);
        auto e = next(Kind::Open, "opener for " + path);
        return e ? e->result : 2;
    }

private:
    enum class Kind { Message, SaveFile, Directory, Open };
    struct Expected {
        Kind kind;
        std::string text;
        SaveDialogSettings settings;
        std::optional<std::string> answer;
        int result;
        Hook during;

        std::string describe() const
        {
            switch (kind) {
            case Kind::Message: return "message \"" + text + "\"";
            case Kind::SaveFile: return "save dialog";
            case Kind::Directory: return "directory dialog";
            case Kind::Open: return "opener";
            }
            return {};
        }
    };

    // The front entry is removed even when its kind does not match, so after one wrong call each
    // later call is checked against the entry behind it.
    std::optional<Expected> next(Kind kind, const std::string& what)
    {
        if (script_.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return std::nullopt;
        }
        Expected e = script_.front();
        script_.pop_front();
        if (e.kind != kind) {
            ADD_FAILURE() << "got " << what << " where " << e.describe() << " was expected";
            return std::nullopt;
        }
        return e;
    }

    std::deque<Expected> script_;
};
