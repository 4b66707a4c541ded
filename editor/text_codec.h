#pragma once

#include <QString>

#include <string>

// Packet texts are bytes. Valid UTF-8 shows as such; anything else was most
// likely written on a Windows-1252 system and is shown that way. What the user
// types is stored as UTF-8.
QString displayText(const std::string& bytes);
std::string storedText(const QString& text);

// Paths are bytes on Linux; Qt hands them around as QString.
std::string pathBytes(const QString& path);
QString pathText(const std::string& path);
