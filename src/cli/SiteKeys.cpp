#include "cli/SiteKeys.h"

#include <QStringList>

#include "Form1/Form1Design.h"
#include "Form1/ModeTable.h"
#include "cli/Request.h"

namespace tavrin::cli {
namespace {

const platform::ControlDesign* Combo1() {
    for (const platform::ControlDesign& c : form1::Form1Design().controls)
        if (c.name == "Combo1") return &c;
    return nullptr;
}

}  // namespace

// Enter always has the mode's default; a function key opens what the button labelled with it
// opens, so a key works exactly where a button of the mode's row names it (as Keyboard.cpp's
// key rows say). The one place that reads the window's tables for this.
bool KeyOpensSite(int mode, int key) {
    if (mode < 0 || mode >= kModeCount) return false;
    if (key == kEnterKey) return true;
    if (key < 1 || key > 12) return false;
    const std::u16string label = u"F" + QString::number(key).toStdU16String();
    for (const form1::ModeEntry& entry : form1::kModes) {
        if (entry.mode != mode || entry.row.empty()) continue;
        for (const platform::ControlDesign& c : form1::Form1Design().controls)
            if (c.name == entry.row && c.index >= 1 && c.caption.ends_with(label)) return true;
    }
    return false;
}

std::optional<int> ModeByName(const QString& name) {
    bool number = false;
    const int n = name.trimmed().toInt(&number);
    if (number) return n >= 0 && n < kModeCount ? std::optional(n) : std::nullopt;
    if (const platform::ControlDesign* combo = Combo1()) {
        for (std::size_t i = 0; i < combo->list.size(); ++i)
            if (QString::fromStdU16String(combo->list[i]) == name.trimmed()) return static_cast<int>(i);
    }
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
    const platform::ControlDesign* combo = Combo1();
    if (combo == nullptr || mode < 0 || mode >= static_cast<int>(combo->list.size())) return {};
    return QString::fromStdU16String(combo->list[static_cast<std::size_t>(mode)]);
}

QString ModeNames() {
    QStringList names;
    if (const platform::ControlDesign* combo = Combo1())
        for (std::size_t i = 0; i < combo->list.size(); ++i)
            names << QStringLiteral("%1 %2").arg(i).arg(QString::fromStdU16String(combo->list[i]));
    return names.join(QStringLiteral("，"));
}

}  // namespace tavrin::cli
