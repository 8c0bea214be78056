/*
 * Keeps one boolean under a QSettings key; no copy is cached, and an absent key reads as false.
 */
#include "platform/Preferences.h"

namespace {

constexpr char kStandardShortcutsKey[] = "view/standardShortcuts";

}  // namespace

Preferences::Preferences() : settings("zebfont", "zebedit") {}

bool Preferences::StandardShortcuts() const {
    return settings.value(kStandardShortcutsKey, false).toBool();
}

void Preferences::SetStandardShortcuts(bool on) { settings.setValue(kStandardShortcutsKey, on); }
