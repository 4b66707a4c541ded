#pragma once

#include <string>

// Header texts are bytes as stored. A packet written on a Windows system holds
// Windows-1252 text, one made here holds UTF-8; toolkits draw UTF-8 only.
// Valid UTF-8 comes back unchanged; anything else is read as Windows-1252.
std::string utf8ForDisplay(const std::string& bytes);

bool isValidUtf8(const std::string& bytes);
