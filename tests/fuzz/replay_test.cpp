// Replays the fuzz corpus (seeds and every crash ever found) through the
// fuzz target in the normal test build.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FuzzCorpus, EveryInputWalksToTheEnd)
{
    std::size_t replayed = 0;
    for (const auto& item : std::filesystem::directory_iterator(LBX_FUZZ_CORPUS)) {
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(item.path().string());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
    }
    EXPECT_GT(replayed, 0u);
}
