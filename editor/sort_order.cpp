#include "sort_order.h"

#include <algorithm>
#include <numeric>

namespace {

unsigned char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

bool titleTextLess(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = folded(a[i]);
        const unsigned char y = folded(b[i]);
        if (x != y) {
            return x < y;
        }
    }
    return a.size() < b.size();
}

std::vector<std::size_t> stableSortOrder(const std::vector<std::string_view>& texts, bool ascending)
{
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Descending swaps the arguments rather than reversing an ascending
    // result, which would turn the order of equal texts around.
    if (ascending) {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return titleTextLess(texts[x], texts[y]); });
    } else {
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t x, std::size_t y) { return titleTextLess(texts[y], texts[x]); });
    }
    return order;
}
