#pragma once

#include <string>
#include <vector>

// The places the directory dialog offers instead of drives: the root, the
// home directory and the mounted volumes (removable media, network shares).

// From the home directory and the text of /proc/self/mounts: "/", home (when
// set), then every mount point under /media, /mnt or /run/media, in mount
// order, each once.
std::vector<std::string> placesFrom(const std::string& home, const std::string& mountsText);

// The places of this machine now.
std::vector<std::string> currentPlaces();

// Index of the place that holds dir: the longest place that is dir or one of
// its parents. The root, index 0, holds every absolute path.
std::size_t placeOf(const std::vector<std::string>& places, const std::string& dir);

// Names of the directories directly inside dir, sorted by bytes; hidden ones
// (starting with '.') left out.
std::vector<std::string> subdirectories(const std::string& dir);
