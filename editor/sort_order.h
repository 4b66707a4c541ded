#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The order of a title-click sort. Texts compare byte by byte as unsigned
// values after folding A-Z to a-z (nothing else is folded, so the order does
// not depend on a locale); a text that begins a longer one comes first.
bool titleTextLess(std::string_view a, std::string_view b);

// A text with A-Z folded to a-z: plain byte comparison of these keys is the
// order above.
std::string foldedText(std::string_view text);

// Positions of texts in sorted order. Equal texts keep their relative order in
// both directions, so sorting twice by different columns nests the orders.
std::vector<std::size_t> stableSortOrder(const std::vector<std::string_view>& texts, bool ascending);
