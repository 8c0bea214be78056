/*
 * Converts paths between QString and the system's file name encoding in both directions, and makes
 * them absolute.
 */
#include "platform/FilePath.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

std::filesystem::path FilePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString UserText(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

QString AbsolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }
