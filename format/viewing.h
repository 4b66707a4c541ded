#pragma once

#include <string>
#include <vector>

class OutStream;

// Steps that both programs share to show an entry with the desktop's
// application for it.

// The entry's name without any directory part: everything up to the last
// '/' or '\' is dropped (packets may come from Windows).
std::string outputName(const std::string& filename);

// $TMPDIR when set and not empty, else /tmp.
std::string tempDirectory();

// A private directory for this run's viewing copies (mode 0700, unique name)
// inside the temporary directory. Empty on failure.
std::string makePrivateTempDir();

// Creates the file for a viewing copy at path and hands it to out. Whatever
// stands there already (an older copy, or a link planted by someone else) is
// removed first and the new file is created exclusively without following
// links, so the bytes never land anywhere but at path itself. A viewer that
// still holds the older copy open keeps reading that one undisturbed.
bool createViewingCopy(const std::string& path, OutStream& out);

// Removes every file in tempfiles (missing ones are passed over), then the
// private directory with whatever else is left in it.
void removeViewingCopies(const std::vector<std::string>& tempfiles, const std::string& privateDir);

// Starts the desktop's opener (xdg-open) for the path, without a shell and
// without waiting for it. The result follows the old shell convention: above
// 32 is success, 2 when the file does not exist, kNoOpener when the opener
// could not be started.
int openWithDesktop(const std::string& path);

inline constexpr int kNoOpener = 31;

// Message for a shell result of 32 or less.
std::string shellErrorText(int code);

// Joins a directory and a name with exactly one '/'.
std::string joinPath(const std::string& dir, const std::string& name);

// Directory part of a path (without its last '/'); empty when there is none.
std::string directoryPart(const std::string& path);

// Text after the last '/'.
std::string fileNamePart(const std::string& path);
