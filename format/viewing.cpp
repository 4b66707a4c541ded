/*
 * Helpers for showing a packet entry in the desktop's own application: small path-string
 * functions, a private temporary directory made with mkdtemp, exclusive creation of each viewing
 * copy, cleanup of the copies and the directory, starting xdg-open with a detached reaper thread,
 * and message texts for old shell result codes. A caller makes the private directory once, creates
 * a viewing copy per view, starts the opener on it, and removes all copies together with the
 * directory when it finishes.
 */
#include "viewing.h"

#include "streams.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

std::string outputName(const std::string& filename)
{
    // Both separators count, so "dir\\sub/read.me" gives "read.me"; a name that ends in a
    // separator gives an empty string.
    std::size_t cut = filename.find_last_of("/\\");
    return cut == std::string::npos ? filename : filename.substr(cut + 1);
}

std::string tempDirectory()
{
    const char* dir = std::getenv("TMPDIR");
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return "/tmp";
}

// Only the directory's trailing '/' is looked at: ("/tmp/", "x") and ("/tmp", "x") both give
// "/tmp/x", and an empty directory returns the name unchanged.
std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty()) {
        return name;
    }
    if (dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

// "/a/b" gives "/a", "/a" gives "/" so the root is kept, and "a" gives "".
std::string directoryPart(const std::string& path)
{
    std::size_t cut = path.rfind('/');
    if (cut == std::string::npos) {
        return {};
    }
    return cut == 0 ? "/" : path.substr(0, cut);
}

// Unlike outputName, only '/' counts as a separator here.
std::string fileNamePart(const std::string& path)
{
    std::size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string makePrivateTempDir()
{
    // mkdtemp replaces the six X's in place and creates the directory with mode 0700, so pattern
    // holds the final name on success.
    std::string pattern = joinPath(tempDirectory(), "lumbrix-view-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// The unlink result is ignored, since a missing file is the normal case.
bool createViewingCopy(const std::string& path, OutStream& out)
{
    ::unlink(path.c_str());
    // Should anything reappear at path between the unlink and this open, O_EXCL makes the open
    // fail and false is returned; the file is readable by its owner only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    return out.adopt(fd);
}

void removeViewingCopies(const std::vector<std::string>& tempfiles, const std::string& privateDir)
{
    // Errors are ignored, so paths already gone or listed twice cause no trouble.
    for (const std::string& path : tempfiles) {
        ::unlink(path.c_str());
    }
    if (privateDir.empty()) {
        return;
    }
    // Whatever else ended up in the private directory goes too; it is ours alone.
    if (DIR* dir = ::opendir(privateDir.c_str())) {
        while (dirent* item = ::readdir(dir)) {
            std::string name = item->d_name;
            // The "." and ".." entries are skipped; only plain unlink is used, so a subdirectory
            // left inside would keep rmdir from succeeding.
            if (name != "." && name != "..") {
                ::unlink(joinPath(privateDir, name).c_str());
            }
        }
        ::closedir(dir);
    }
    ::rmdir(privateDir.c_str());
}

int openWithDesktop(const std::string& path)
{
    struct stat st {};
    // Any stat failure reports 2, not only a file that does not exist.
    if (::stat(path.c_str(), &st) != 0) {
        return 2;
    }
    std::string program = "xdg-open";
    std::string argument = path;
    // posix_spawnp takes non-const char pointers, hence the mutable copies; without a shell the
    // path reaches xdg-open as one argument, spaces and all.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        return kNoOpener;
    }
    // Not waited for by the caller; a detached reaper collects the exit status
    // so the opener never stays behind as a zombie.
    std::thread([pid] {
        int status = 0;
        // waitpid is retried when a signal interrupts it, until the child is collected.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // Any value above 32 means success under the shell convention.
    return 42;
}

std::string shellErrorText(int code)
{
    // The codes follow the old shell result numbering; values without a case, kNoOpener (31) among
    // them, get the default text.
    switch (code) {
    case 0: return "Zuwenig Speicher, ausführbare Datei war zerstört, Relokationswerte waren ungültig";
    case 2: return "Datei wurde nicht gefunden.";
    case 3: return "Verzeichnis wurde nicht gefunden.";
    case 5: return "Fehler beim gemeinsamen Zugriff auf eine Datei im Netz oder Fehler beim Zugriff auf eine gesperrte Datei im Netz.";
    case 6: return "Bibliothek forderte separate Datensegmente für jede Task an.";
    case 8: return "Zuwenig Speicher, um die Anwendung zu starten.";
    case 10: return "Falsche Windows-Version.";
    case 11: return "Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.";
    case 12: return "Anwendung für ein anderes Betriebssystem.";
    case 13: return "Anwendung für MS-DOS 4.0.";
    case 14: return "Typ der ausführbaren Datei unbekannt.";
    case 15: return "Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.";
    case 16: return "Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, die nicht als nur lesbar gekennzeichnet waren, zu laden.";
    case 19: return "Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.";
    case 20: return "Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt.";
    default: return "Unknown error";
    }
}
