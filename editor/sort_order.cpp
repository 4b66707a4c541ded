#include "sort_order.h"

#include <algorithm>
#include <numeric>

namespace {

void appendFolded(std::string& out, std::string_view text)
{
    for (char c : text) {
        out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

} // namespace

std::string foldedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendFolded(out, text);
    return out;
}

// std::string_view compares through memcmp: unsigned bytes, shorter first.
bool titleTextLess(std::string_view a, std::string_view b) { return foldedText(a) < foldedText(b); }

std::vector<std::size_t> stableSortOrder(const std::vector<std::string_view>& texts, bool ascending)
{
    // Folded once into one block: a sort of many rows then compares with
    // memcmp on neighbouring memory instead of folding in every comparison.
    std::size_t total = 0;
    for (std::string_view text : texts) {
        total += text.size();
    }
    std::string block;
    block.reserve(total);
    for (std::string_view text : texts) {
        appendFolded(block, text);
    }
    std::vector<std::string_view> keys;
    keys.reserve(texts.size());
    std::size_t offset = 0;
    for (std::string_view text : texts) {
        keys.emplace_back(block.data() + offset, text.size());
        offset += text.size();
    }

    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Descending swaps the arguments rather than reversing an ascending
    // result, which would turn the order of equal texts around.
    if (ascending) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[x] < keys[y]; });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return keys[y] < keys[x]; });
    }
    return order;
}
