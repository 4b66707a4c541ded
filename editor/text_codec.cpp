/*
 * Converts between the bytes the packet format stores and the QStrings Qt shows. Header texts pass
 * through utf8ForDisplay before they are decoded as UTF-8, typed text goes back as UTF-8, and
 * paths use Qt's local file-name encoding in both directions.
 */
#include "text_codec.h"

#include "display_text.h"

#include <QFile>

QString displayText(const std::string& bytes)
{
    const std::string shown = utf8ForDisplay(bytes);
    return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

std::string storedText(const QString& text) { return text.toStdString(); }

std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString pathText(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
