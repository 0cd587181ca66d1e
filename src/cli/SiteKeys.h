#pragma once
// Which keys open a site in which mode, and the modes by number or by name: what a request may
// name. Answered from the catalogue of modes and sites, so a request opens only what a key could.
#include <QString>
#include <optional>

namespace tavrin::cli {

inline constexpr int kModeCount = 5;

// Whether `key` (kEnterKey, or 1 to 12 for F1 to F12) opens something in `mode` (0 to 4).
bool KeyOpensSite(int mode, int key);

// "0" to "4", or a mode's name as the mode list shows it ("搜索引擎").
std::optional<int> ModeByName(const QString& name);

// "enter" or "F1" to "F12", in any case.
std::optional<int> KeyByName(const QString& name);

// The mode list's entry for `mode`; the entries, numbered, for messages.
QString ModeName(int mode);
QString ModeNames();

}  // namespace tavrin::cli
