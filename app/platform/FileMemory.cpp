/*
 * Keeps two settings entries: a map from absolute path to that file's own map of values, and a
 * list of the paths, last used first. SetValue changes both together, so that they name the same
 * files.
 */
#include "platform/FileMemory.h"

#include <QStringList>
#include <QVariantMap>

#include "platform/FilePath.h"

namespace {

// Every file's values under its path, and the paths from the one used last.
constexpr char kValuesKey[] = "fileMemory/values";
constexpr char kOrderKey[] = "fileMemory/order";

}  // namespace

FileMemory::FileMemory() : settings("zebfont", "zebedit") {}

QVariant FileMemory::Value(const QString& path, const QString& key) const {
    const QVariantMap files = settings.value(kValuesKey).toMap();
    // An unknown path gives an invalid value, which toMap turns into an empty map, so no test is
    // needed.
    return files.value(AbsolutePath(path)).toMap().value(key);
}

void FileMemory::SetValue(const QString& path, const QString& key, const QVariant& value) {
    const QString file = AbsolutePath(path);
    QVariantMap files = settings.value(kValuesKey).toMap();
    QStringList order = settings.value(kOrderKey).toStringList();
    QVariantMap values = files.value(file).toMap();
    values.insert(key, value);
    files.insert(file, values);
    // Removing first keeps a path from being listed twice. With 500 files kept, a new one makes
    // 501, and the last loses its values.
    order.removeAll(file);
    order.prepend(file);
    while (order.size() > kLimit) files.remove(order.takeLast());
    settings.setValue(kValuesKey, files);
    settings.setValue(kOrderKey, order);
}
