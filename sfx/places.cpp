/*
 * Finds the places the directory dialog offers and lists directories. placesFrom works only on the
 * strings it is given, and currentPlaces feeds it the HOME variable and the live mount table.
 * placeOf picks the place that holds a directory, and subdirectories lists one level of the tree.
 * Paths are compared as plain strings, with no resolving of links or "..".
 */
#include "places.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Mount points in /proc/self/mounts write blanks, tabs, newlines and
// backslashes as \ooo octal escapes.
std::string unescapeMountPoint(const std::string& field)
{
    // A backslash followed by three octal digits becomes that byte, so "\040" gives a blank and
    // "/media/my\040disk" becomes "/media/my disk"; any other backslash is kept as it is.
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

// Compares whole path components, so "/mnt" holds "/mnt" and "/mnt/usb" but not "/mntx". The root
// holds every path that starts with '/'.
bool isUnder(const std::string& path, const std::string& dir)
{
    if (dir == "/") {
        return !path.empty() && path[0] == '/';
    }
    return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/');
}

// Only mount points under these three roots count as volumes; the roots themselves count too, when
// mounted.
bool isVolumeMount(const std::string& mountPoint)
{
    return isUnder(mountPoint, "/media") || isUnder(mountPoint, "/mnt") || isUnder(mountPoint, "/run/media");
}

} // namespace

std::vector<std::string> placesFrom(const std::string& home, const std::string& mountsText)
{
    // The root is always first, and placeOf relies on that as its fallback at index 0.
    std::vector<std::string> places{"/"};
    // Skips empty places and ones already listed, so a volume mounted twice, or home lying at a
    // mount point, appears once.
    auto addOnce = [&places](const std::string& place) {
        if (!place.empty() && std::find(places.begin(), places.end(), place) == places.end()) {
            places.push_back(place);
        }
    };
    // An empty or relative HOME is left out.
    if (!home.empty() && home[0] == '/') {
        addOnce(home);
    }
    std::istringstream lines(mountsText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string mountPoint;
        // The first two blank-separated fields are the device and the mount point; shorter lines
        // are skipped.
        if (fields >> device >> mountPoint) {
            mountPoint = unescapeMountPoint(mountPoint);
            if (isVolumeMount(mountPoint)) {
                addOnce(mountPoint);
            }
        }
    }
    return places;
}

std::vector<std::string> currentPlaces()
{
    const char* home = std::getenv("HOME");
    // An unreadable mounts file leaves the text empty, giving just the root and home.
    std::ifstream mounts("/proc/self/mounts");
    std::stringstream text;
    text << mounts.rdbuf();
    return placesFrom(home == nullptr ? "" : home, text.str());
}

// Starts at the root and keeps the longest place that holds dir. With places "/", "/home/u",
// "/media/usb", the dir "/home/u/docs" gives 1, and a relative dir gives 0.
std::size_t placeOf(const std::vector<std::string>& places, const std::string& dir)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < places.size(); ++i) {
        if (isUnder(dir, places[i]) && places[i].size() > places[best].size()) {
            best = i;
        }
    }
    return best;
}

std::vector<std::string> subdirectories(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* handle = ::opendir(dir.c_str());
    // A directory that cannot be opened yields an empty list.
    if (handle == nullptr) {
        return names;
    }
    while (dirent* item = ::readdir(handle)) {
        std::string name = item->d_name;
        // One test drops ".", ".." and every hidden name.
        if (name.empty() || name[0] == '.') {
            continue;
        }
        // Avoids a doubled slash when dir is the root.
        std::string path = (dir == "/" ? "/" : dir + "/") + name;
        struct stat st {};
        // stat follows symbolic links, so a link to a directory is listed; entries that cannot be
        // stat'ed are left out.
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            names.push_back(name);
        }
    }
    ::closedir(handle);
    std::sort(names.begin(), names.end());
    return names;
}
