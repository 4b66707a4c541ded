/*
 * Tests the helpers behind the directory dialog. placesFrom builds places from a home path and
 * mount-table text, and placeOf picks the place that holds a directory. subdirectories lists the
 * visible subdirectories, and fltkFilter turns Windows filter strings into FLTK patterns.
 */
#include "fltk_ui.h"
#include "places.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Places, RootHomeAndMountedVolumesEachOnce)
{
    // Mounts under /media, /mnt and /run/media are kept, and /proc and /run/user are dropped. \040
    // becomes a space, and the repeated sdb1 line adds nothing.
    const std::string mounts =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "server:/share /mnt/share nfs rw 0 0\n"
        "/dev/sdc1 /run/media/ann/disk ext4 rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n";
    EXPECT_EQ(placesFrom("/home/ann", mounts),
              (std::vector<std::string>{"/", "/home/ann", "/media/ann/USB STICK", "/mnt/share", "/run/media/ann/disk"}));
    // With no home and no mounts, only the root is left.
    EXPECT_EQ(placesFrom("", ""), std::vector<std::string>{"/"});
}

TEST(Places, PlaceOfADirectoryIsItsLongestHoldingPlace)
{
    const std::vector<std::string> places{"/", "/home/ann", "/home/ann/usb"};
    EXPECT_EQ(placeOf(places, "/etc"), 0u);
    EXPECT_EQ(placeOf(places, "/home/ann"), 1u);
    EXPECT_EQ(placeOf(places, "/home/ann/docs"), 1u);
    EXPECT_EQ(placeOf(places, "/home/ann/usb/x"), 2u);
    // "/home/annex" starts with "/home/ann" but not at a "/", so it falls back to the root at
    // index 0.
    EXPECT_EQ(placeOf(places, "/home/annex"), 0u);
}

TEST(Places, SubdirectoriesAreSortedWithoutHiddenOnesOrFiles)
{
    TempDir dir;
    for (const char* name : {"zeta", "Alpha", "beta", ".hidden"}) {
        std::filesystem::create_directory(dir.file(name));
    }
    dir.write("file.txt", "x");
    EXPECT_EQ(subdirectories(dir.path()), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    EXPECT_TRUE(subdirectories(dir.file("missing")).empty());
}

TEST(FltkFilter, WindowsFiltersBecomeFltkPatterns)
{
    // "*.*" becomes "*", each letter of an extension becomes a bracket pair of both cases, and
    // several pairs are joined by newlines.
    EXPECT_EQ(fltkFilter("All Files|*.*"), "All Files\t*");
    EXPECT_EQ(fltkFilter("Lumbrix- Files|*.LBX"), "Lumbrix- Files\t*.[Ll][Bb][Xx]");
    EXPECT_EQ(fltkFilter("Text|*.txt|All Files|*.*"), "Text\t*.[Tt][Xx][Tt]\nAll Files\t*");
}

} // namespace
