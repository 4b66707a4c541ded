/*
 * Finds the running program's directory through the Linux /proc/self/exe link.
 */
#include "self_location.h"

#include "viewing.h"

#include <filesystem>
#include <system_error>

std::string programDirectory()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    // Without /proc, or when the link cannot be resolved, the result is empty.
    if (error) {
        return {};
    }
    return directoryPart(self.string());
}
