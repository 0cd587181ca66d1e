#include "cli/SiteKeys.h"

#include <QStringList>

#include "cli/Request.h"
#include "query/ModeCatalogue.h"
#include "query/SiteCatalogue.h"

namespace tavrin::cli {

// The one place that asks the catalogue: Enter has a default in every mode, and a function key
// opens what the key itself opens in the window.
bool KeyOpensSite(int mode, int key) {
    if (query::FindMode(static_cast<std::int16_t>(mode)) == nullptr) return false;
    if (key == kEnterKey) return true;
    if (key < 1 || key > 12) return false;
    return query::SiteForKey(static_cast<std::int16_t>(mode), static_cast<std::int16_t>(key)) !=
           nullptr;
}

std::optional<int> ModeByName(const QString& name) {
    bool number = false;
    const int n = name.trimmed().toInt(&number);
    if (number) return n >= 0 && n < kModeCount ? std::optional(n) : std::nullopt;
    for (const query::ModeEntry& mode : query::ModeCatalogue())
        if (QString::fromStdU16String(std::u16string(mode.name)) == name.trimmed())
            return mode.mode;
    return std::nullopt;
}

std::optional<int> KeyByName(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("enter")) return kEnterKey;
    if (!key.startsWith(u'f')) return std::nullopt;
    bool number = false;
    const int n = key.mid(1).toInt(&number);
    // "F01" or "F+3" are no key names.
    if (!number || QString::number(n) != key.mid(1) || n < 1 || n > 12) return std::nullopt;
    return n;
}

QString ModeName(int mode) {
    const query::ModeEntry* entry = query::FindMode(static_cast<std::int16_t>(mode));
    return entry ? QString::fromStdU16String(std::u16string(entry->name)) : QString();
}

QString ModeNames() {
    QStringList names;
    for (const query::ModeEntry& mode : query::ModeCatalogue())
        names << QStringLiteral("%1 %2").arg(mode.mode).arg(ModeName(mode.mode));
    return names.join(QStringLiteral("，"));
}

}  // namespace tavrin::cli
